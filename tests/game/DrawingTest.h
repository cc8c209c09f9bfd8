#pragma once

#include "engine/app/App.h"
#include "engine/app/Display.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

// Support for the tests that draw the game into pictures.

// The app drawing into a hidden window of `width` x `height`; null, with
// `error` saying why, where no window can be opened.
inline std::unique_ptr<rt::App> DrawingApp(int width, int height, std::string& error) {
    rt::WindowOptions window;
    window.hidden = true;
    window.vsync = false;
    window.width = width;
    window.height = height;
    std::unique_ptr<rt::Display> display = rt::Display::Open(window, &error);
    if (!display) return nullptr;
    rt::AppOptions options;
    options.width = width;
    options.height = height;
    return std::make_unique<rt::App>(options, std::move(display));
}

// Where a drawing test writes its pictures: the folder named by
// CROWDRUN_SHOTS when it is set (to look at them afterwards), else
// `fallback`, a folder the test removes.
inline std::filesystem::path ShotsFolder(const std::filesystem::path& fallback) {
    const char* named = std::getenv("CROWDRUN_SHOTS");
    const std::filesystem::path folder = named && *named ? std::filesystem::path(named) : fallback;
    std::filesystem::create_directories(folder);
    return folder;
}

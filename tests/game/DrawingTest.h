#pragma once

#include "engine/app/App.h"
#include "engine/app/Display.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

// Support for the tests that draw the game into pictures.

// The app drawing into a hidden window of `width` x `height`; a failure
// saying why where no window can be opened.
inline rt::Result<std::unique_ptr<rt::App>> DrawingApp(int width, int height) {
    rt::WindowOptions window;
    window.hidden = true;
    window.vsync = false;
    window.width = width;
    window.height = height;
    rt::Result<std::unique_ptr<rt::Display>> display = rt::Display::Open(window);
    if (!display) return rt::Failure{display.error()};
    rt::AppOptions options;
    options.width = width;
    options.height = height;
    return std::make_unique<rt::App>(options, std::move(display).value());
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

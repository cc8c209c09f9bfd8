#include "app/CommandLine.h"
#include "engine/app/App.h"
#include "engine/app/Display.h"
#include "game/data/DataManager.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/StartScene.h"

#include <iostream>

int main(int argc, char** argv) {
    CommandLine options;
    if (auto exitCode = options.Parse(argc, argv)) return *exitCode;

    rt::AppOptions appOptions;
    appOptions.width = options.width;
    appOptions.height = options.height;
    appOptions.seed = options.seed;

    std::unique_ptr<rt::Display> display;
    if (!options.headless) {
        std::string error;
        rt::WindowOptions windowOptions;
        windowOptions.width = options.width;
        windowOptions.height = options.height;
        display = rt::Display::Open(windowOptions, &error);
        if (!display) {
            std::cerr << error << "\n";
            return 2;
        }
    }
    rt::App app(appOptions, std::move(display));
    DataManager::SetSaveFolder(options.saveDir);
    GameScene::Register(app.runtime().scenes());
    StartScene::Build(app.display() ? &app.display()->backend() : nullptr);

    for (long frame = 0; !app.quitRequested() && (!options.frames || frame < *options.frames); ++frame) {
        if (options.frames && frame + 1 == *options.frames && !options.screenshot.empty())
            app.RequestScreenshot(options.screenshot);
        app.Step();
    }
    return 0;
}

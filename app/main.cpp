#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/LevelReport.h"
#include "app/NotificationDelivery.h"
#include "app/RaceReport.h"
#include "engine/app/App.h"
#include "engine/app/Display.h"
#include "engine/app/MainLoop.h"
#include "engine/app/QuitSignals.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/LocalNotifications.h"
#include "game/data/DataManager.h"
#include "game/flow/GameManager.h"
#include "game/foundation/Master.h"
#include "game/prefabs/MapPrefabs.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/RaceScene.h"
#include "game/scenes/StartScene.h"

#include <iostream>

namespace {

// The layout is drawn at the window's share of 1080 x 1920; at a third of it
// the smallest captions (30 units) are 10 pixels high, the least that reads.
constexpr glm::ivec2 kSmallestReadableWindow{360, 640};

bool GameReady() {
    const Master* master = rt::Runtime::Get().scenes().FindComponent<Master>();
    return master && master->isMasterReady;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine options;
    if (auto exitCode = options.Parse(argc, argv)) return *exitCode;
    if (options.deliverNotifications) return DeliverNotifications(options.saveDir);
    // Before the start-up checks, which read every level and take a while on
    // a slow machine: a quit asked for meanwhile is kept for the first frame.
    rt::QuitSignals::Install();
    rt::LocalNotifications::SetOpenedFrom(options.fromNotification);

    DataManager::SetSaveFolder(options.saveDir);
    // Without a store every bit of progress would be lost at quit: say why
    // and stop before the game begins.
    if (std::string problem; !DataManager::CheckSaveStore(problem)) {
        std::cerr << "crowdrun: no save store can be opened, so progress could not be kept: " << problem << "\n";
        return 3;
    }
    if (!MapPrefabs::HasPlayableLevel()) {
        std::cerr << "crowdrun: no level of either mode can be played (see the lines above), so the game cannot start\n";
        return 4;
    }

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
        windowOptions.minimumSize = kSmallestReadableWindow;
        windowOptions.fitToDisplay = true;
        display = rt::Display::Open(windowOptions, &error);
        if (!display) {
            std::cerr << error << "\n";
            return 2;
        }
    }
    rt::App app(appOptions, std::move(display));
    Master::SetStartPoint({options.mode, options.level});
    GameScene::Register(app.runtime().scenes());
    RaceScene::Register(app.runtime().scenes());
    StartScene::Build(app.display() ? &app.display()->backend() : nullptr);
    if (options.autoplay) {
        rt::GameObject* player = rt::GameObject::Create("Autoplay");
        player->AddComponent<Autoplay>()->playRace = options.race;
        rt::GameObject::DontDestroyOnLoad(player);
    }

    LevelReport report(std::cout);
    RaceReport raceReport(std::cout);
    bool reporting = false;
    long frame = 0;
    rt::MainLoop::Run(
        [&] {
            if (app.quitRequested() || (options.frames && frame >= *options.frames)) return false;
            if (!reporting && GameReady()) {
                report.Begin();
                GameManager::Instance()->AddLevelHandler(&report);
                reporting = true;
            }
            if (options.race) raceReport.Update();
            else if (reporting) report.Update();
            const int ended = options.race ? raceReport.stagesEnded() : report.levelsEnded();
            if (options.levels && ended >= *options.levels) return false;
            if (options.frames && frame + 1 == *options.frames && !options.screenshot.empty())
                app.RequestScreenshot(options.screenshot);
            app.Step();
            ++frame;
            return true;
        },
        [&] {
            if (options.race) raceReport.PrintSummary();
            else if (reporting && (options.autoplay || options.levels)) report.PrintSummary();
            app.Quit();
        });
    return 0;
}

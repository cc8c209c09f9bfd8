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
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Host.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/save/DiskFaults.h"
#include "engine/save/SaveFolderLock.h"
#include "game/data/DataManager.h"
#include "game/flow/GameManager.h"
#include "game/scenes/Master.h"
#include "game/prefabs/MapPrefabs.h"
#include "game/recipes/GameContent.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/RaceScene.h"
#include "game/scenes/StartScene.h"

#include <chrono>
#include <iostream>
#include <memory>

namespace {

// Taken as the program is loaded, before main: how long the player waits
// for the home screen is counted from here.
const auto kProcessStart = std::chrono::steady_clock::now();

// The layout is drawn at the window's share of 1080 x 1920; at a third of it
// the smallest captions (30 units) are 10 pixels high, the least that reads.
constexpr glm::ivec2 kSmallestReadableWindow{360, 640};

// The exit codes the README lists.
constexpr int kExitNoSaveStore = 3;
constexpr int kExitAlreadyRunning = 5;
constexpr int kExitFinalSaveFailed = 6;

// False until the scene holds a Master that has finished its own start-up, which can take several
// frames.
bool GameReady() {
    const Master* master = rt::Runtime::Get().scenes().FindComponent<Master>();
    return master && master->isMasterReady;
}

// The game as the frame loop plays it, owned by the loop: a browser's loop
// leaves main by unwinding its stack, which under WebAssembly's exceptions
// runs main's destructors, and calls the frames on afterwards.
struct Play {
    Play(const CommandLine& commandLine, const rt::AppOptions& appOptions, std::unique_ptr<rt::Display> display)
        : options(commandLine), app(appOptions, std::move(display)) {}

    // One frame; false once the run is over.
    bool Frame() {
        if (app.quitRequested() || (options.frames && frame >= *options.frames)) return false;
        if (!reporting && GameReady()) {
            // The frame that shows the home screen has just been drawn.
            const auto waited = std::chrono::steady_clock::now() - kProcessStart;
            std::cerr << "crowdrun: home screen after "
                      << std::chrono::duration_cast<std::chrono::milliseconds>(waited).count() << " ms\n";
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
    }

    void Finish() {
        // A win left unclaimed is paid at quit: the summary counts what was paid.
        if (reporting) DataManager::Instance()->PayWhatIsOwed();
        if (options.race) raceReport.PrintSummary();
        else if (reporting && (options.autoplay || options.levels)) report.PrintSummary();
        app.Quit();
    }

    const CommandLine options;
    rt::App app;
    LevelReport report{std::cout};
    RaceReport raceReport{std::cout};
    bool reporting = false;
    long frame = 0;
};

}  // namespace

int main(int argc, char** argv) {
    GameContent::Register();
    CommandLine options;
    if (auto exitCode = options.Parse(argc, argv)) return *exitCode;
    rt::DiskFaults::InstallFromEnvironment();
    if (options.deliverNotifications) return DeliverNotifications(options.saveDir);

    // Before anything reads or writes the save, and before a window opens:
    // a second copy (a double launch, a click on a reminder while the game
    // runs) leaves without touching anything.
    const rt::SaveFolderLock lock(options.saveDir);
    if (lock.outcome() == rt::SaveFolderLock::Outcome::HeldByAnother) {
        std::cerr << "crowdrun: the game is already running on the save folder " << options.saveDir.string() << " ("
                  << lock.detail() << "); only one copy can play a save\n";
        return kExitAlreadyRunning;
    }
    if (lock.outcome() == rt::SaveFolderLock::Outcome::Failed) {
        std::cerr << "crowdrun: no save store can be opened, so progress could not be kept: " << lock.detail() << "\n";
        return kExitNoSaveStore;
    }
    // Only the copy that holds the lock writes the file, so two never rotate it at once.
    const std::filesystem::path problemLog = options.saveDir / "crowdrun.log";
    if (const rt::Result<void> kept = rt::Log::KeepProblemsIn(problemLog); !kept)
        std::cerr << "crowdrun: cannot write " << problemLog.string() << " (" << kept.error() << ")\n";
    // Before the start-up checks, which read every level and take a while on
    // a slow machine: a quit asked for meanwhile is kept for the first frame.
    rt::QuitSignals::Install();
    rt::LocalNotifications::SetOpenedFrom(options.fromNotification);

    DataManager::SetSaveFolder(options.saveDir);
    // Without a store every bit of progress would be lost at quit: say why
    // and stop before the game begins.
    if (const rt::Result<void> store = DataManager::CheckSaveStore(); !store) {
        std::cerr << "crowdrun: no save store can be opened, so progress could not be kept: " << store.error() << "\n";
        return kExitNoSaveStore;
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
        rt::WindowOptions windowOptions;
        windowOptions.width = options.width;
        windowOptions.height = options.height;
        // A desktop window is kept readable and on the display; a browser
        // page has the phone's own shape, which the page answers itself.
        if (!rt::Host::IsBrowserPage()) {
            windowOptions.minimumSize = kSmallestReadableWindow;
            windowOptions.fitToDisplay = true;
        }
        rt::Result<std::unique_ptr<rt::Display>> opened = rt::Display::Open(windowOptions);
        if (!opened) {
            std::cerr << opened.error() << "\n";
            return 2;
        }
        display = std::move(opened).value();
    }
    const auto play = std::make_shared<Play>(options, appOptions, std::move(display));
    rt::App& app = play->app;
    Master::SetStartPoint({options.mode, options.level});
    GameScene::Register(app.runtime().scenes());
    RaceScene::Register(app.runtime().scenes());
    StartScene::Build(app.display() ? &app.display()->backend() : nullptr);
    if (options.autoplay) {
        rt::GameObject* player = rt::GameObject::Create("Autoplay");
        player->AddComponent<Autoplay>()->playRace = options.race;
        rt::GameObject::DontDestroyOnLoad(player);
    }

    rt::MainLoop::Run([play] { return play->Frame(); }, [play] { play->Finish(); },
                      options.headless ? rt::MainLoop::Pace::Unpaced : rt::MainLoop::Pace::Display);
    if (DataManager::FinalSaveFailed()) {
        std::cerr << "crowdrun: the last save failed, so what was played since the last good save is lost (see "
                  << problemLog.string() << ")\n";
        return kExitFinalSaveFailed;
    }
    return 0;
}

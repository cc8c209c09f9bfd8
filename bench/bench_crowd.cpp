// The player's crowd on a real road. BM_RunFrame: whole headless frames of
// the game scene (every component, the level's obstacles and pickups,
// physics, animators, effects) while a crowd of 100 to 10,000 members (the
// argument) runs and steers through a shipped level; the run starts over,
// untimed, when it reaches the merge line. After each frame, untimed, the
// crowd is brought back to its size: members lost to obstacles come back
// behind the last row, grey runners that joined leave again. "alive" is the
// mean number of members alive at the end of the timed frames.
// BM_RunFrameDrawn: the same frames with what drawing costs the CPU on top:
// the scene and the UI filled into a frame and batched by a backend that
// issues no GL.
// BM_CrowdSteerAndFollow: real frames at 1,000 members with the finger
// weaving, its allocations counted once warm (the goal is none); the crowd
// is kept at its size as above, and what that costs is not counted.
#include "tests/support/AllocationCount.h"
#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/data/DataLevel.h"
#include "game/data/DataManager.h"
#include "game/flow/GameManager.h"
#include "game/scenes/Master.h"
#include "game/foundation/PoolManager.h"
#include "game/foundation/UIManager.h"
#include "game/runner/Player.h"
#include "game/runner/PlayerEntity.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/StartScene.h"
#include "game/ui/ScreenHome.h"
#include "game/recipes/GameContent.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>

namespace {


// A NORMAL level late in the list: fifteen kinds of obstacle, 86 grey runners, 94 pickups.
constexpr int kLevel = 23;
constexpr int kColumns = 14;
constexpr float kSpacing = 0.9f;

// The same draws every run, so every run meets the road the same way.
rt::AppOptions Seeded() {
    rt::AppOptions options;
    options.seed = 7;
    return options;
}

// The game as the app starts it, headless, with its saves in a folder of its own.
class Game {
public:
    Game()
        : saves_(std::filesystem::temp_directory_path() / ("crowdrun-bench-" + std::to_string(getpid()))),
          app_(Seeded()) {
        rt::Log::SetEnabled(false);
        std::filesystem::create_directories(saves_);
        DataManager::SetSaveFolder(saves_);
        GameScene::Register(app_.runtime().scenes());
        StartScene::Build(nullptr);
        for (int frame = 0; !Ready(); ++frame) {
            if (frame > 6000) throw std::runtime_error("the game did not start");
            app_.Step();
        }
    }
    ~Game() {
        std::error_code ignored;
        std::filesystem::remove_all(saves_, ignored);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    rt::App& app() { return app_; }
    Player& crowd() { return *GameManager::Instance()->GetPlayer(); }

    // Loads the level, presses play as the home screen does, adds members
    // in rows behind the leader until the crowd has `members`, and holds the finger.
    void StartRun(int members) {
        rt::Input::PointerUp(Finger(0.0f));
        app_.Step();
        DataManager::Instance()->GetData<DataLevel>()->SetCurrentLevelId(kLevel);
        GameManager::Instance()->LoadLevel(kLevel);
        app_.Steps(70);  // the first member drops onto the road
        UIManager::Instance()->GetScreen<ScreenHome>()->OnEvtPlayDown();
        app_.Steps(110);  // its spin, and the level starts
        KeepCrowd(members);
        rt::Input::PointerDown(Finger(0.0f));
        app_.Step();
    }

    // The crowd back to `members`: the lost ones come back in rows behind the
    // rearmost member, and those beyond it (grey runners that joined) leave
    // quietly, so that every frame runs with the crowd the case names.
    void KeepCrowd(int members) {
        Player& player = crowd();
        while (static_cast<int>(player.entitiesList.size()) > members) {
            PlayerEntity* extra = player.entitiesList.back().get();
            player.RemoveEntity(extra);
            extra->DespawnSelf();
        }
        const int missing = members - static_cast<int>(player.entitiesList.size());
        if (missing <= 0) return;
        float rear = player.FirstEntity()->GetPosition().z;
        for (const auto& member : player.entitiesList)
            if (member) rear = std::min(rear, member->GetPosition().z);
        for (int i = 0; i < missing; ++i) {
            const float x = (static_cast<float>(i % kColumns) - 0.5f * (kColumns - 1)) * kSpacing;
            const float z = rear - kSpacing * static_cast<float>(i / kColumns + 1);
            rt::Transform* spawned = PoolManager::Instance()->SpawnObject(PoolType::Player_Entity, {x, 0.0f, z},
                                                                          glm::quat(1, 0, 0, 0), nullptr);
            auto* member = spawned->gameObject().GetComponent<PlayerEntity>();
            member->OnControl();
            member->UnGrayscale();
        }
    }

    bool RunOver() const {
        const GameManager* game = GameManager::Instance();
        const Player* player = game->GetPlayer();
        return !game->IsLevelStart() || game->IsLevelFight() || player->isMerge;
    }

    // The finger's position for a drag of `across` (−1 to 1) of the screen's width.
    static glm::vec2 Finger(float across) {
        const float width = static_cast<float>(rt::Screen::width());
        return {0.5f * width * (1.0f + 0.5f * across), 0.8f * static_cast<float>(rt::Screen::height())};
    }

private:
    static bool Ready() {
        const Master* master = rt::Runtime::Get().scenes().FindComponent<Master>();
        return master && master->isMasterReady;
    }

    std::filesystem::path saves_;
    rt::App app_;
};

// What a windowed frame adds on the CPU: the scene and the UI filled into a
// frame and batched by a backend that does no GL. Made before the game, so the
// game's templates register their materials with its assets.
class Drawing {
public:
    void Frame() {
        renderer_.Fill(frame_, {rt::Screen::width(), rt::Screen::height()});
        rt::UiDrawContext context;
        context.sprites = &assets_.sprites;
        context.font = &assets_.font;
        rt::Canvas::DrawAll(frame_, context);
        backend_.Submit(frame_);
    }

private:
    rt::RenderAssets assets_;
    rt::SceneRenderer renderer_{assets_};
    rt::NullBackend backend_{assets_};
    rt::RenderFrame frame_;
};

// Runs `state`'s frames with the finger weaving slowly across the road, as a
// player steers round obstacles; `draw` is called after every frame.
template <typename Draw>
void RunFrames(benchmark::State& state, Game& game, Draw draw) {
    const int members = static_cast<int>(state.range(0));
    game.StartRun(members);
    float phase = 0.0f;
    double alive = 0.0;
    long frames = 0;
    int runs = 1;
    for (auto _ : state) {
        if (game.RunOver()) {
            state.PauseTiming();
            game.StartRun(members);
            ++runs;
            state.ResumeTiming();
        }
        phase += rt::Time::unscaledDeltaTime() * 0.8f;
        rt::Input::PointerMove(Game::Finger(std::sin(phase)));
        game.app().Step();
        draw();
        const int afterFrame = static_cast<int>(game.crowd().entitiesList.size());
        alive += afterFrame;
        ++frames;
        if (afterFrame != members) {
            state.PauseTiming();
            game.KeepCrowd(members);
            state.ResumeTiming();
        }
    }
    state.counters["alive"] = alive / static_cast<double>(frames ? frames : 1);
    state.counters["runs"] = runs;
}

void BM_RunFrame(benchmark::State& state) {
    Game game;
    RunFrames(state, game, [] {});
}
BENCHMARK(BM_RunFrame)->Arg(100)->Arg(500)->Arg(1000)->Arg(2000)->Iterations(1500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunFrame)->Arg(10000)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_RunFrameDrawn(benchmark::State& state) {
    Drawing drawing;
    Game game;
    RunFrames(state, game, [&] { drawing.Frame(); });
}
BENCHMARK(BM_RunFrameDrawn)->Arg(100)->Arg(500)->Arg(1000)->Arg(2000)->Iterations(1500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunFrameDrawn)->Arg(10000)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_CrowdSteerAndFollow(benchmark::State& state) {
    constexpr int kMembers = 1000;
    Game game;
    game.StartRun(kMembers);
    float phase = 0.0f;
    auto frame = [&] {
        phase += rt::Time::unscaledDeltaTime() * 0.8f;
        rt::Input::PointerMove(Game::Finger(std::sin(phase)));
        game.app().Step();
    };
    for (int i = 0; i < 60; ++i) frame();
    game.KeepCrowd(kMembers);
    long kept = 0;  // what keeping the crowd allocated
    double alive = 0.0;
    const long before = allocations.load();
    for (auto _ : state) {
        frame();
        const int afterFrame = static_cast<int>(game.crowd().entitiesList.size());
        alive += afterFrame;
        if (afterFrame == kMembers) continue;
        state.PauseTiming();
        const long keeping = allocations.load();
        game.KeepCrowd(kMembers);
        kept += allocations.load() - keeping;
        state.ResumeTiming();
    }
    state.counters["allocations"] = static_cast<double>(allocations.load() - before - kept);
    state.counters["alive"] = alive / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CrowdSteerAndFollow)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

// The game's content is registered first, as the game's own start does.
int main(int argc, char** argv) {
    GameContent::Register();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

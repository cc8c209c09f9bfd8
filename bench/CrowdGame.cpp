/*
 * Starts the game without a window on a temporary save folder, steps it until it is ready, and
 * then brings it to a running crowd of a chosen size. StartRun plays through the real start by
 * stepping fixed numbers of frames, and KeepCrowd then trims or fills the crowd. The finger goes
 * down last, so later pointer moves act as a drag.
 */
#include "CrowdGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "game/data/DataLevel.h"
#include "game/data/DataManager.h"
#include "game/flow/GameManager.h"
#include "game/foundation/PoolManager.h"
#include "game/foundation/UIManager.h"
#include "game/runner/Player.h"
#include "game/runner/PlayerEntity.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/Master.h"
#include "game/scenes/StartScene.h"
#include "game/ui/ScreenHome.h"

#include <unistd.h>

#include <algorithm>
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

}  // namespace

// The process id in the folder's name keeps benchmarks that run side by side off each other's
// saves.
CrowdGame::CrowdGame()
    : saves_(std::filesystem::temp_directory_path() / ("crowdrun-bench-" + std::to_string(getpid()))),
      app_(Seeded()) {
    rt::Log::SetEnabled(false);
    std::filesystem::create_directories(saves_);
    DataManager::SetSaveFolder(saves_);
    GameScene::Register(app_.runtime().scenes());
    StartScene::Build(nullptr);
    for (int frame = 0; !Ready(); ++frame) {
        // A start that never becomes ready ends in an exception instead of an endless loop.
        if (frame > 6000) throw std::runtime_error("the game did not start");
        app_.Step();
    }
}

CrowdGame::~CrowdGame() {
    // With an error code, a failed removal is ignored rather than thrown out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(saves_, ignored);
}

Player& CrowdGame::crowd() { return *GameManager::Instance()->GetPlayer(); }

void CrowdGame::StartRun(int members) {
    // The run before ended with the finger held, so it is lifted and a frame is stepped before the
    // level is loaded again.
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

void CrowdGame::KeepCrowd(int members) {
    Player& player = crowd();
    while (static_cast<int>(player.entitiesList.size()) > members) {
        // Taken before the removal, since back() names another member afterwards; the loop ends
        // because the list gets shorter.
        PlayerEntity* extra = player.entitiesList.back().get();
        player.RemoveEntity(extra);
        extra->DespawnSelf();
    }
    const int missing = members - static_cast<int>(player.entitiesList.size());
    if (missing <= 0) return;
    // The search starts at the first entity, so a crowd that needs filling must still have one.
    float rear = player.FirstEntity()->GetPosition().z;
    for (const auto& member : player.entitiesList)
        if (member) rear = std::min(rear, member->GetPosition().z);
    for (int i = 0; i < missing; ++i) {
        // Rows are centred on x = 0: i = 0 gives -6.5 * 0.9 = -5.85 and i = 13 gives 5.85, while i
        // = 14 opens the next row, 0.9 further back.
        const float x = (static_cast<float>(i % kColumns) - 0.5f * (kColumns - 1)) * kSpacing;
        const float z = rear - kSpacing * static_cast<float>(i / kColumns + 1);
        rt::Transform* spawned =
            PoolManager::Instance()->SpawnObject(PoolType::Player_Entity, {x, 0.0f, z}, glm::quat(1, 0, 0, 0), nullptr);
        auto* member = spawned->gameObject().GetComponent<PlayerEntity>();
        member->OnControl();
        member->UnGrayscale();
    }
}

bool CrowdGame::RunOver() const {
    const GameManager* game = GameManager::Instance();
    const Player* player = game->GetPlayer();
    // The merge flag is read only while the level is started and no fight is on.
    return !game->IsLevelStart() || game->IsLevelFight() || player->isMerge;
}

// A full drag stays within the middle half of the screen: at a width of 540, across values of -1,
// 0 and 1 give x = 135, 270 and 405.
glm::vec2 CrowdGame::Finger(float across) {
    const float width = static_cast<float>(rt::Screen::width());
    return {0.5f * width * (1.0f + 0.5f * across), 0.8f * static_cast<float>(rt::Screen::height())};
}

bool CrowdGame::Ready() {
    const Master* master = rt::Runtime::Get().scenes().FindComponent<Master>();
    return master && master->isMasterReady;
}

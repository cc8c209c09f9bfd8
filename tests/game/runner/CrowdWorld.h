#pragma once

#include "tests/support/TempFolder.h"
#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Haptics.h"
#include "game/data/DataManager.h"
#include "game/data/NewSkinAsset.h"
#include "game/flow/GameManager.h"
#include "game/flow/ILevelHandler.h"
#include "game/flow/NewInputManager.h"
#include "game/foundation/PoolAsset.h"
#include "game/foundation/PoolManager.h"
#include "game/foundation/Tags.h"
#include "game/prefabs/CrowdMemberPrefab.h"
#include "game/prefabs/EffectPrefabs.h"
#include "game/prefabs/FightEffects.h"
#include "game/runner/Player.h"
#include "game/runner/PlayerEntity.h"
#include <filesystem>
#include <string>
#include <vector>

namespace crowd_test {

// Counts the level moments the game manager broadcasts.
struct LevelRecorder : ILevelHandler {
    std::vector<std::string> events;
    void OnLevelLoad(int level) override { events.push_back("load " + std::to_string(level)); }
    void OnLevelStart(int level) override { events.push_back("start " + std::to_string(level)); }
    void OnLevelSuccess(int level) override { events.push_back("success " + std::to_string(level)); }
    void OnLevelFail(int level) override { events.push_back("fail " + std::to_string(level)); }
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const std::string& e : events) n += e.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
};

// Stands in for the bootstrap: hands every frame's time to the game manager.
class FrameDriver : public rt::Component {
protected:
    void Frame() override { GameManager::Instance()->OnUpdate(rt::Time::deltaTime()); }
};

// An empty pooled effect, for the untinted kinds the crowd spawns.
inline const rt::Prefab& EffectTemplate() {
    static const rt::Prefab prefab("Effect", [](rt::Transform* parent) { return rt::GameObject::Create("Effect", parent); });
    return prefab;
}

// A headless game scene with the crowd and what it needs around it: data,
// pool, game manager, input dispatcher. The level is "running" once Run()
// has put the first member under control.
class CrowdWorld {
public:
    rt::App app;
    TempFolder saves{"crowdrun-crowd-"};
    std::filesystem::path saveFolder = saves.path();
    PoolAsset poolAsset;
    DataManager* data = nullptr;
    PoolManager* pool = nullptr;
    GameManager* game = nullptr;
    NewInputManager* input = nullptr;
    Player* player = nullptr;
    LevelRecorder recorder;

    CrowdWorld() {
        rt::Log::SetEnabled(false);
        rt::Random::Seed(11);
        DataManager::SetSaveFolder(saveFolder);
        DataManager::SetConfigFolder(std::filesystem::path(CROWDRUN_SOURCE_DIR) / "content" / "config");
        data = DataManager::Create();
        data->OnInit();
        RegisterRunnerPrefabs(poolAsset);
        for (PoolType fx : {PoolType::FX_3, PoolType::FX_9, PoolType::FX_10}) poolAsset.Add(fx, &EffectTemplate());
        // The tinted ones as the game builds them: their colour is what is tested.
        poolAsset.Add(PoolType::FX_6, EffectPrefabs::Template(PoolType::FX_6));
        poolAsset.Add(PoolType::FX_23, &FightEffects::Splash());
        pool = rt::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        pool->poolAsset = &poolAsset;
        game = rt::GameObject::Create("GameManager")->AddComponent<GameManager>();
        game->newSkinAsset = data->GetDataConfig<NewSkinAsset>().get();
        game->OnInit();
        game->AddLevelHandler(&recorder);
        rt::GameObject::Create("Master")->AddComponent<FrameDriver>();
        input = rt::GameObject::Create("NewInputManager")->AddComponent<NewInputManager>();
        rt::GameObject* crowd = rt::GameObject::Create("Player");
        player = crowd->AddComponent<Player>();
        rt::Haptics::ClearRecorded();
    }
    ~CrowdWorld() {
        game->RemoveLevelHandler(&recorder);
        rt::Log::SetEnabled(true);
    }
    CrowdWorld(const CrowdWorld&) = delete;
    CrowdWorld& operator=(const CrowdWorld&) = delete;

    void Steps(int frames) { app.Steps(frames); }
    void Seconds(float seconds) { app.Steps(static_cast<int>(seconds * 60.0f + 0.5f)); }

    const NewSkinAssetData* Skin(int id) const { return game->newSkinAsset->FindByID(id); }

    // Loads the crowd's level, lets the first member drop onto the road and
    // puts it under control as the play button does; touch input reaches the crowd.
    PlayerEntity* Run() {
        player->OnLevelLoad(1);
        Seconds(1.2f);
        game->SetIsLevelStart(true);
        PlayerEntity* first = player->FirstEntity();
        first->ChangeSkin(player->skinData);
        first->OnControl();
        input->AddTouchHandler(player);
        return first;
    }

    // A grey runner standing at `position`, facing back along the road, as the map places them.
    PlayerEntity* Neutral(const glm::vec3& position) {
        rt::Transform* spawned =
            pool->SpawnObject(PoolType::Player_Entity, position, rt::rotation::FromEuler({0.0f, 180.0f, 0.0f}), nullptr);
        auto* entity = spawned->gameObject().GetComponent<PlayerEntity>();
        entity->SetSize(0.7f, 0.0f);
        entity->Grayscale();
        entity->gameObject().SetActive(true);
        return entity;
    }

    // A controlled member of the crowd at `position`, joined as a touched runner joins.
    PlayerEntity* Member(const glm::vec3& position) {
        rt::Transform* spawned = pool->SpawnObject(PoolType::Player_Entity, position, glm::quat(1, 0, 0, 0), nullptr);
        auto* entity = spawned->gameObject().GetComponent<PlayerEntity>();
        entity->OnControl();
        entity->ChangeSkin(player->skinData);
        return entity;
    }

    // A trigger box across the road at `z`, carrying `tag` (a merge or end line).
    rt::GameObject* Line(std::string_view tag, float z) {
        rt::GameObject* line = rt::GameObject::Create(std::string(tag));
        line->SetTag(std::string(tag));
        line->transform().SetPosition({0.0f, 1.0f, z});
        auto* box = line->AddComponent<rt::BoxCollider>();
        box->SetSize({14.0f, 2.0f, 0.5f});
        box->SetIsTrigger(true);
        return line;
    }

    // The finger, through the real input layer (window pixels).
    void Press(float x = 270.0f) { rt::Input::PointerDown({x, 800.0f}); }
    void Drag(float x) { rt::Input::PointerMove({x, 800.0f}); }
    void Lift(float x = 270.0f) { rt::Input::PointerUp({x, 800.0f}); }
};

}  // namespace crowd_test

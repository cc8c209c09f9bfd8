#include "game/scenes/GameScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "game/fight/Castle.h"
#include "game/fight/CrowdFightController.h"
#include "engine/render/WorldText.h"
#include "game/fight/FightController.h"
#include "game/flow/CameraController.h"
#include "game/flow/GameManager.h"
#include "game/flow/MapController.h"
#include "game/flow/NewInputManager.h"
#include "game/foundation/FrameworkUtility.h"
#include "game/foundation/UIManager.h"
#include "game/prefabs/BonusPrefabs.h"
#include "game/prefabs/BossTemplate.h"
#include "game/prefabs/CameraRig.h"
#include "game/prefabs/CastlePrefab.h"
#include "game/prefabs/FightEffects.h"
#include "game/prefabs/MapPrefabs.h"
#include "game/prefabs/PopupCurrencyLayout.h"
#include "game/prefabs/RewardPopupLayouts.h"
#include "game/prefabs/ScreenFightLayout.h"
#include "game/prefabs/ScreenHomeLayout.h"
#include "game/prefabs/ScreenInGameLayout.h"
#include "game/prefabs/ScreenLoseGameLayout.h"
#include "game/prefabs/ScreenWinGameLayout.h"
#include "game/prefabs/SettingsPopupLayouts.h"
#include "game/prefabs/ShopScreenLayout.h"
#include "game/prefabs/UiBuilder.h"
#include "game/runner/BonusArea.h"
#include "game/runner/CrowdCounter.h"
#include "game/runner/Player.h"
#include "game/services/EffectInHierarchy.h"
#include "game/services/SkyBoxController.h"
#include "game/ui/PopupCurrency.h"
#include "game/ui/PopupDailyReward.h"
#include "game/ui/PopupNotification.h"
#include "game/ui/PopupOpenBox.h"
#include "game/ui/PopupQuit.h"
#include "game/ui/PopupRate.h"
#include "game/ui/PopupReward.h"
#include "game/ui/PopupSetting.h"
#include "game/ui/ScreenFight.h"
#include "game/ui/ScreenHome.h"
#include "game/ui/ScreenInGame.h"
#include "game/ui/ScreenLoseGame.h"
#include "game/ui/ScreenRun.h"
#include "game/ui/ScreenShop.h"
#include "game/ui/ScreenWinGame.h"

namespace {

// Over the home and run screens (10), under the results (20) and popups.
constexpr int kFightCanvasOrder = 12;
constexpr int kShopCanvasOrder = 15;
constexpr int kPopupCanvasOrder = 40;

// A bright midday sky for NORMAL, a dusky violet one for HARD.
void BuildSky() {
    rt::GameObject* sky = rt::GameObject::Create("SkyBoxController");
    sky->SetActive(false);
    auto* settings = sky->AddComponent<rt::RenderSettings>();
    settings->SetFogDistances(60.0f, 190.0f);
    settings->SetAmbientLight({0.62f, 0.64f, 0.72f, 1.0f});
    auto* controller = sky->AddComponent<SkyBoxController>();
    controller->skyBoxDatasList = {
        {{{0.25f, 0.58f, 0.97f, 1.0f}, {0.78f, 0.91f, 1.0f, 1.0f}, {0.86f, 0.94f, 1.0f, 1.0f}},
         {0.80f, 0.91f, 1.0f, 1.0f}},
        {{{0.30f, 0.18f, 0.52f, 1.0f}, {0.98f, 0.62f, 0.55f, 1.0f}, {0.99f, 0.75f, 0.62f, 1.0f}},
         {0.93f, 0.66f, 0.62f, 1.0f}},
    };
    sky->SetActive(true);

    rt::GameObject* sun = rt::GameObject::Create("Directional Light");
    sun->transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun->AddComponent<rt::Light>()->SetIntensity(0.75f);
}

// The sparkle where the first member drops onto the road.
rt::ParticleSystem* BuildAppearEffect(rt::Transform& parent) {
    rt::ParticleSettings burst;
    burst.playOnAwake = false;
    burst.bursts = {{0.0f, 40}};
    burst.startColor = {1.0f, 0.95f, 0.55f, 1.0f};
    burst.startSize = {0.15f, 0.35f};
    burst.startSpeed = {3.0f, 7.0f};
    burst.startLifetime = {0.4f, 0.8f};
    burst.gravity = 0.6f;
    burst.shapeRadius = 0.6f;
    burst.coneAngle = 60.0f;
    burst.maxParticles = 40;
    rt::GameObject* fx = rt::GameObject::Create("Appear_FX", &parent);
    return fx->AddComponent<rt::ParticleSystem>(burst);
}

void BuildSceneEffects() {
    rt::GameObject* holder = rt::GameObject::Create("EffectInHierarchy");
    holder->SetActive(false);
    auto* effects = holder->AddComponent<EffectInHierarchy>();
    effects->appearPS = BuildAppearEffect(holder->transform());
    effects->thunderPS = FightEffects::BuildThunder(&holder->transform());
    holder->SetActive(true);
}

Player* BuildCrowd() {
    auto* crowd = rt::GameObject::Create("Player")->AddComponent<Player>();
    rt::GameObject* counter = rt::GameObject::Create("CrowdCounter", &crowd->transform());
    auto* label = counter->AddComponent<rt::WorldText>("1", 1.5f);
    label->SetColor({0.08f, 0.12f, 0.28f, 1.0f});
    crowd->crowdCounter = counter->AddComponent<CrowdCounter>();
    crowd->crowdCounter->label = label;
    crowd->crowdCounter->Hide();
    return crowd;
}

void BuildMap() {
    rt::GameObject* holder = rt::GameObject::Create("MapController");
    holder->SetActive(false);  // both lists set before it picks one
    auto* map = holder->AddComponent<MapController>();
    map->mapAsset_Normal = &MapPrefabs::Asset(0);
    map->mapAsset_Wide = &MapPrefabs::Asset(1);
    holder->SetActive(true);
}

FightController* BuildFight(Player& crowd) {
    rt::GameObject* holder = rt::GameObject::Create("FightController");
    holder->SetActive(false);
    auto* fight = holder->AddComponent<FightController>();
    fight->bossTemplate = &BossTemplate::Template();
    fight->player_TF = &crowd.transform();
    // The controller keeps it behind the flying boss.
    fight->cameraHolder = &rt::GameObject::Create("CameraHolder")->transform();
    fight->bonusArea = BonusPrefabs::BuildArea(&holder->transform())->GetComponent<BonusArea>();
    holder->SetActive(true);
    return fight;
}

// A head count over one side of the castle battle, read from the castle's far camera.
CrowdCounter* BuildBattleCount(const char* name) {
    rt::GameObject* holder = rt::GameObject::Create(name);
    auto* counter = holder->AddComponent<CrowdCounter>();
    counter->size = 1.9f;
    counter->label = holder->AddComponent<rt::WorldText>("0", counter->size);
    counter->Hide();
    return counter;
}

// The castle battle: the castle waits hidden until a castle level; the
// garrison musters in its courtyard.
CrowdFightController* BuildCrowdFight() {
    rt::GameObject* holder = rt::GameObject::Create("CrowdFightController");
    holder->SetActive(false);
    auto* fight = holder->AddComponent<CrowdFightController>();
    fight->castle = CastlePrefab::Build(nullptr);
    fight->playerContainer = &rt::GameObject::Create("PlayerContainer")->transform();
    rt::GameObject* courtyard = rt::GameObject::Create("EnemyContainer", &fight->castle->transform());
    courtyard->transform().SetLocalPosition({0.0f, 0.0f, 1.0f});
    fight->enemyContainer = &courtyard->transform();
    fight->playerCounter = BuildBattleCount("PlayerCount");
    fight->enemyCounter = BuildBattleCount("EnemyCount");
    holder->SetActive(true);
    return fight;
}

// Screens in the order they are initialised; the back key asks them from
// the last one back, so the shop answers before the home screen beneath it.
void BuildScreensAndPopups() {
    rt::Canvas* fight = ui::MakeCanvas("ScreenFight", kFightCanvasOrder);
    rt::Canvas* shop = ui::MakeCanvas("ScreenShop", kShopCanvasOrder);
    rt::Canvas* popups = ui::MakeCanvas("Popups", kPopupCanvasOrder);

    rt::GameObject* holder = rt::GameObject::Create("UIManager");
    holder->SetActive(false);
    auto* manager = holder->AddComponent<UIManager>();
    manager->arrScreens = {BuildScreenHome(),
                           BuildScreenInGame(),
                           ScreenFightLayout::Build(fight->transform()),
                           BuildScreenWinGame(),
                           BuildScreenLoseGame(),
                           BuildScreenShop(shop->transform())};
    // The race HUD is not rebuilt with the scene: it outlives the scene it
    // leaves for the race, and each game scene lists it again.
    std::vector<ScreenRun*> race;
    rt::Runtime::Get().scenes().FindComponents(race, true);
    if (!race.empty()) manager->arrScreens.emplace_back(race.front());
    rt::Transform& top = popups->transform();
    manager->arrPopups = {BuildPopupCurrency(),        BuildPopupReward(top), BuildPopupOpenBox(top),
                          BuildPopupDailyReward(top), BuildPopupRate(top),   BuildPopupSetting(top),
                          BuildPopupQuit(top),        BuildPopupNotification(top)};
    // Authored hidden: the manager hides them itself only when start-up
    // reaches it, and the frames drawn before that must not show them.
    for (const auto& screen : manager->arrScreens) FrameworkUtility::SetActive(screen->cvGroup.get(), false, 0.0f);
    for (const auto& popup : manager->arrPopups) FrameworkUtility::SetActive(popup->GetCanvasGroup(), false, 0.0f);
    holder->SetActive(true);
}

}  // namespace

void GameScene::Register(rt::SceneManager& scenes) { scenes.Register(kName, Build); }

void GameScene::Build(rt::Scene&) {
    auto* game = rt::GameObject::Create("GameManager")->AddComponent<GameManager>();
    BuildSky();
    BuildSceneEffects();
    // A drag across the whole screen in half a second crosses the road.
    rt::GameObject::Create("NewInputManager")->AddComponent<NewInputManager>()->factor =
        static_cast<float>(rt::Screen::width()) / 720.0f;
    // The level's moments reach the map, the camera rig, the crowd and then
    // the fights, in the order they are made here.
    BuildMap();
    CameraController* camera = BuildCameraRig(nullptr);
    Player* crowd = BuildCrowd();
    camera->playerTargetTF = &crowd->transform();
    game->cameraController = camera;
    game->fightController = BuildFight(*crowd);
    game->crowdFightController = BuildCrowdFight();
    BuildScreensAndPopups();
}

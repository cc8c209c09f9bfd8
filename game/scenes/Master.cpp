#include "game/scenes/Master.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/data/DataCurrency.h"
#include "game/data/DataLevel.h"
#include "game/data/DataManager.h"
#include "game/data/DataPlayer.h"
#include "game/flow/GameManager.h"
#include "game/flow/LoadingManager.h"
#include "game/foundation/PoolManager.h"
#include "game/foundation/UIManager.h"
#include "game/runner/Player.h"
#include "game/services/AudioManager.h"
#include "game/ui/PopupCurrency.h"
#include "game/ui/ScreenHome.h"

namespace {
// Waiting must not conjure a temporary manager: it asks the scenes only.
template <typename T>
bool Exists() {
    return rt::Runtime::Get().scenes().FindComponent<T>() != nullptr;
}
}  // namespace

void Master::Initiate() {
    SceneSingleton::Initiate();
    if (startUp_ && rt::Routines::Get().IsRunning(startUp_)) return;
    rt::GameObject::DontDestroyOnLoad(&gameObject());
    startUp_ = rt::StartRoutine(this, I_StartUp());
}

rt::Routine Master::I_StartUp() {
    isMasterLoaded = false;
    isMasterReady = false;

    co_await rt::WaitUntil{[] { return Exists<DataManager>(); }};
    DataManager::Instance()->OnInit();
    ApplyStartPoint();
    isMasterLoaded = true;

    co_await rt::WaitUntil{[] { return Exists<LoadingManager>(); }};
    co_await rt::WaitUntil{[] { return !LoadingManager::Instance()->isProgress; }};
    co_await rt::WaitUntil{[] { return Exists<PoolManager>(); }};
    co_await rt::WaitUntil{[] { return Exists<GameManager>(); }};
    GameManager::Instance()->OnInit();
    co_await rt::WaitUntil{[] { return Exists<UIManager>(); }};
    UIManager::Instance()->OnInit();
    co_await rt::NextFrame{};

    rt::Log::SetEnabled(false);
    isMasterReady = true;
    ShowHome();
    PayUnclaimedWin();
    AddSoundButton();
}

void Master::OnGameSceneLoaded() {
    // The scene's managers are new: they start up as they did at launch.
    GameManager::Instance()->OnInit();
    UIManager::Instance()->OnInit();
    ShowHome();
    // The controls that survived the load click already.
    std::vector<rt::Button*> buttons;
    rt::SceneManager& scenes = rt::Runtime::Get().scenes();
    scenes.FindComponents(buttons);
    for (rt::Button* button : buttons)
        if (button->gameObject().scene() != &scenes.persistent()) AddSoundTo(*button);
}

void Master::ShowHome() {
    GameManager* game = GameManager::Instance();
    game->LoadLevel(DataManager::Instance()->GetData<DataLevel>()->CurrentLevelId());
    // The player's figure is there with the home screen, not dropped in after it.
    if (Player* crowd = game->GetPlayer()) crowd->StandFirstEntity();
    UIManager::Instance()->ShowScreen<ScreenHome>();
}

void Master::ApplyStartPoint() {
    DataManager& data = *DataManager::Instance();
    if (startPoint_.mode) data.GetData<DataPlayer>()->SetMode(*startPoint_.mode);
    if (startPoint_.levelId) {
        DataLevel& level = *data.GetData<DataLevel>();
        level.SetCurrentLevelId(*startPoint_.levelId);
        level.SaveData();
    }
}

void Master::PayUnclaimedWin() {
    DataManager& data = *DataManager::Instance();
    DataLevel& level = *data.GetData<DataLevel>();
    const int owed = level.UnclaimedWinGold();
    if (owed <= 0) return;
    UIManager::Instance()->ShowPopup<PopupCurrency>();  // where the gold is seen landing
    data.HoldSaves();  // paid and settled together, as a claim is
    data.GetData<DataCurrency>()->Credit(CurrencyType::Gold, owed, true, "unclaimed win");
    level.SetUnclaimedWinGold(0);
    data.CommitSaves();
}

void Master::Frame() {
    // Found, not made: during start-up the game scene (and its manager) may
    // not be there yet, and a throwaway temporary manager helps no one.
    if (!gameManager_) gameManager_ = rt::Runtime::Get().scenes().FindComponent<GameManager>();
    if (gameManager_) gameManager_->OnUpdate(rt::Time::deltaTime());
}

void Master::AddSoundButton() {
    std::vector<rt::Button*> buttons;
    rt::Runtime::Get().scenes().FindComponents(buttons);
    for (rt::Button* button : buttons) AddSoundTo(*button);
}

void Master::AddSoundTo(rt::Button& button) {
    if (!button.isActiveAndEnabled() || button.transition() == rt::Selectable::Transition::None) return;
    button.onClick().AddListener([this] { PlayButtonSound(); });
}

void Master::PlayButtonSound() { AudioManager::Instance()->PlaySound(AudioType::BUTTON_CLICK); }

/*
 * Draws the home screen from the saved player data and the wallet, and turns presses into changes
 * of that data. OnInit fetches both stores, subscribes to the wallet and wires the buttons; it has
 * to run before OnShow, which draws from those stores. Click handlers change the stores and redraw
 * their own part, while the wallet's handler redraws the upgrades and gems after a change of
 * balance. Starting a level, entering a race and loading the other mode's map are handed on to the
 * managers and screens that own them.
 */
#include "game/ui/ScreenHome.h"

#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/Tweens.h"
#include "game/data/CrowdRunAsset.h"
#include "game/data/DataCurrency.h"
#include "game/data/DataLevel.h"
#include "game/data/DataManager.h"
#include "game/data/DataPlayer.h"
#include "game/data/NewSkinAsset.h"
#include "game/flow/GameManager.h"
#include "game/flow/MapController.h"
#include "game/foundation/PoolManager.h"
#include "game/foundation/UIManager.h"
#include "game/runner/Player.h"
#include "game/services/AudioManager.h"
#include "game/services/ColoredParticleSystem.h"
#include "game/ui/NumberFormat.h"
#include "game/ui/PopupCurrency.h"
#include "game/ui/PopupDailyReward.h"
#include "game/ui/PopupNotification.h"
#include "game/ui/PopupQuit.h"
#include "game/ui/ScreenRun.h"
#include "game/ui/ScreenShop.h"

#include <string>

namespace {

// A null button is skipped, so OnInit can wire its whole list without testing each control.
void Listen(rt::Button* button, std::function<void()> handler) {
    if (button) button->onClick().AddListener(std::move(handler));
}

// A pooled one-shot effect that gives itself back after `seconds` of real time.
rt::Transform* SpawnEffect(PoolType type, const glm::vec3& position, float seconds) {
    // glm::quat takes w first, so this is the identity rotation.
    PoolElement* effect = PoolManager::Instance()->SpawnPoolElement(type, position, glm::quat(1, 0, 0, 0), nullptr);
    if (!effect) return nullptr;
    effect->DespawnSelf(seconds);
    // The element still belongs to the pool: use the transform at once and don't keep it past
    // `seconds`. Callers must allow for the null above.
    return &effect->transform();
}

void ShowNotification(const std::string& text) {
    if (PopupNotification* popup = UIManager::Instance()->ShowPopup<PopupNotification>()) popup->SetNotification(text);
}

}  // namespace

void ScreenHome::Created() { gameManager = GameManager::Instance(); }

void ScreenHome::Destroyed() {
    // The wallet may outlive this screen; its handler must not.
    if (dataCurrency && currencyListener != 0) dataCurrency->OnValueChange.RemoveListener(currencyListener);
}

GameManager* ScreenHome::Game() {
    if (!gameManager) gameManager = GameManager::Instance();
    return gameManager;
}

void ScreenHome::OnInit() {
    ScreenBase::OnInit();
    dataPlayer = DataManager::Instance()->GetData<DataPlayer>();
    dataCurrency = DataManager::Instance()->GetData<DataCurrency>();
    if (settingsController) settingsController->Initiate();
    currentMode = dataPlayer->Mode();
    // The id doubles as the subscribed flag, so a repeated OnInit adds no second wallet handler,
    // and Destroyed uses it to remove this one.
    if (currencyListener == 0)
        currencyListener = dataCurrency->OnValueChange.AddListener([this](CurrencyType, int, bool) {
            // A change of gold can put the next level in or out of reach, so both buttons are
            // redrawn from the saved levels, whichever currency changed.
            LoadButtonHealthUI(dataPlayer->HealthLevel());
            LoadButtonStrengthUI(dataPlayer->StrengthLevel());
            ShowGems();  // gems spent in the shop, over this screen
        });
    Listen(btnMode.get(), [this] { OnClickMode(); });
    Listen(btnShop.get(), [this] { OnClickShop(); });
    Listen(btnDailyReward.get(), [this] { OnClickDailyReward(); });
    Listen(btnRace.get(), [this] { OnClickRace(); });
    ShowRaceIfRaceable();
    Listen(btnChangeColor.get(), [this] { OnClickChangeColor(); });
    Listen(btnHealth.get(), [this] { OnClickHealth(); });
    Listen(btnStrength.get(), [this] { OnClickStrength(); });
}

void ScreenHome::OnShow() {
    ScreenBase::OnShow();
    ShowGems();
    UpdateBtnChangeColor();
    UpdateBtnDailyReward();
    ShowMode();
    if (tmpLevel)
        tmpLevel->SetText(
            "LEVEL " + Game()->GetLevelText(DataManager::Instance()->GetData<DataLevel>()->CurrentLevelId()));
    if (settingsController) settingsController->Reload();
    BlockPlay();
    UIManager::Instance()->ShowPopup<PopupCurrency>();
    LoadButtonHealthUI(dataPlayer->HealthLevel());
    LoadButtonStrengthUI(dataPlayer->StrengthLevel());
}

bool ScreenHome::OnBack() {
    // False reports the key as unused while the screen is invisible; part-way through a fade it
    // still counts as shown.
    if (!cvGroup || cvGroup->alpha() == 0.0f) return false;
    // Popups have had the key first; the open settings panel is next, and
    // only a bare home screen asks whether to leave.
    if (settingsController && settingsController->CloseIfOpen()) return true;
    UIManager::Instance()->ShowPopup<PopupQuit>();
    return true;
}

void ScreenHome::OnEvtPlayDown() {
    UIManager::Instance()->HideScreen<ScreenHome>();
    Game()->SetIsLevelStart(true);
    // StartLevel waits in the callback given to Spin. The callback captures nothing and goes
    // through the singletons, so it doesn't need this screen, already told to hide.
    Game()->GetPlayer()->Spin([] {
        GameManager::Instance()->StartLevel(DataManager::Instance()->GetData<DataLevel>()->CurrentLevelId());
    });
}

void ScreenHome::LoadButtonHealthUI(int level) {
    // Prices are asked for by the level being bought: at level 3 the label reads LV.3 and the
    // price is GetHealthPrice(4).
    LoadUpgradeUI(level, dataPlayer->GetHealthPrice(level + 1), imgHealth.get(), goHealthOn.get(), tmpHealth.get(),
                  tmpHealthPrice.get());
}

void ScreenHome::LoadButtonStrengthUI(int level) {
    LoadUpgradeUI(level, dataPlayer->GetStrengthPrice(level + 1), imgStrength.get(), goStrengthOn.get(),
                  tmpStrength.get(), tmpStrengthPrice.get());
}

void ScreenHome::LoadUpgradeUI(int level, int price, rt::UiImage* image, rt::GameObject* marker, rt::Text* levelText,
                               rt::Text* priceText) {
    // One test drives both the background and the marker, so they can't disagree. Upgrades are
    // priced in gold only.
    const bool affordable = dataCurrency->Enough(CurrencyType::Gold, price);
    (affordable ? sprOn : sprOff).ApplyTo(image);
    if (marker) marker->SetActive(affordable);
    if (priceText) priceText->SetText(FormatN0(price));
    if (levelText) levelText->SetText("LV." + std::to_string(level));
}

void ScreenHome::ShowGems() {
    if (tmpGem) tmpGem->SetText(FormatN0(dataCurrency->GetCurrency(CurrencyType::Gem)));
}

void ScreenHome::UpdateBtnChangeColor() {
    // Shown whatever is worn: the colour is the crowd's, and the runners who
    // join wear it even while the leader is in an outfit set.
    if (btnChangeColor) btnChangeColor->gameObject().SetActive(true);
    if (const NewSkinAssetData* skin = Game()->SkinData(); skin && imgChangeColor) {
        glm::vec4 color = skin->mainColor;
        // The disc is drawn opaque whatever alpha the skin carries; `color` is a copy, so the
        // skin's own colour stays as it is.
        color.a = 1.0f;
        imgChangeColor->SetColor(color);
    }
}

void ScreenHome::UpdateBtnDailyReward() {
    if (btnDailyReward) btnDailyReward->gameObject().SetActive(PopupDailyReward::HasRewardToClaim());
}

void ScreenHome::BlockPlay() {
    if (!cvg_Play) return;
    cvg_Play->SetBlocksRaycasts(false);
    // Each window re-opens the control when it ends; overlapping ones are not merged.
    rt::CanvasGroup* group = cvg_Play.get();
    // Counted on the real clock, so a changed time scale doesn't stretch the window. Shown at 0 s
    // and switched at 0.6 s, the control opens at 1.0 s, from the first call.
    rt::Tweens::DelayedCall(group, kPlayBlockSeconds, rt::Clock::Real, [group] { group->SetBlocksRaycasts(true); });
}

void ScreenHome::ShowMode() {
    // Icon and caption together, from the mode as saved: a restart in HARD
    // mode must not show the NORMAL icon the layout starts with.
    (currentMode == 1 ? hardModeIcon : normalModeIcon).ApplyTo(imgMode.get());
    if (tmpMode) tmpMode->SetText(std::string(currentMode != 0 ? "HARD" : "NORMAL") + " MODE");
}

void ScreenHome::OnClickMode() {
    dataPlayer->SetMode(currentMode == 0 ? 1 : 0);
    currentMode = dataPlayer->Mode();
    BlockPlay();
    ShowMode();
    // The map's level list depends on the saved mode, so SetMode comes before this reload, and the
    // reload before LoadLevel, which would otherwise draw on the old mode's list.
    Game()->GetMap()->ReloadMapAsset();
    Game()->LoadLevel(DataManager::Instance()->GetData<DataLevel>()->CurrentLevelId());
}

void ScreenHome::OnClickShop() { UIManager::Instance()->ShowScreen<ScreenShop>(); }

void ScreenHome::ShowRaceIfRaceable() {
    const auto races = DataManager::Instance()->GetDataConfig<CrowdRunAsset>();
    const bool raceable = races && !races->dataList.empty();
    if (btnRace) btnRace->gameObject().SetActive(raceable);
    if (!raceable) rt::Log::Error("The race table has no stage that can be raced; the RACE control is hidden");
}

void ScreenHome::OnClickRace() {
    const auto races = DataManager::Instance()->GetDataConfig<CrowdRunAsset>();
    // EnterRace hides this screen and the currency popup and runs its own OnShow, so the manager
    // is only asked for the screen. Stage 1 is the fallback without a race table.
    if (ScreenRun* race = UIManager::Instance()->GetScreen<ScreenRun>()) race->EnterRace(races ? races->currentStage : 1);
}

void ScreenHome::OnClickDailyReward() {
    rt::Haptics::Play(rt::HapticKind::LightImpact);
    UIManager::Instance()->ShowPopup<PopupDailyReward>();
}

void ScreenHome::OnClickChangeColor() {
    rt::Haptics::Play(rt::HapticKind::LightImpact);
    AudioManager::Instance()->PlayOnceShot(AudioType::WHOOSH);
    Game()->GetPlayer()->RandomSkin();
    UpdateBtnChangeColor();
    SpawnEffect(PoolType::FX_8_2, {0.0f, 0.0f, -1.5f}, 2.0f);
}

void ScreenHome::OnClickHealth() {
    rt::Haptics::Play(rt::HapticKind::Success);
    // The level being bought, not the one held: from a saved level 4 this is 5, and the price is
    // GetHealthPrice(5).
    const int level = dataPlayer->HealthLevel() + 1;
    const int price = dataPlayer->GetHealthPrice(level);
    rt::Log::Error("price Health: {}", price);
    if (!dataCurrency->Enough(CurrencyType::Gold, price)) {
        ShowNotification("Not enough Gold.");
        return;
    }
    // Draws the new level along with the price of the one after it: buying 5 shows LV.5 and
    // GetHealthPrice(6).
    LoadButtonHealthUI(level);
    DataManager::Instance()->HoldSaves();  // the level bought and its price land together
    // Raised before the debit because the wallet's handler redraws from the saved level; the other
    // way round it would draw the old level again.
    dataPlayer->SetHealthLevel(level);
    dataCurrency->Debit(CurrencyType::Gold, price);
    // Pairs with HoldSaves: a new exit between the two would have to commit as well.
    DataManager::Instance()->CommitSaves();
    AudioManager::Instance()->PlaySound(AudioType::PLAYER_UPGRADE);
    SpawnUpgradeEffect();
}

// Same steps and order as OnClickHealth, so a change to one purchase usually belongs in the other.
void ScreenHome::OnClickStrength() {
    rt::Haptics::Play(rt::HapticKind::Success);
    const int level = dataPlayer->StrengthLevel() + 1;
    const int price = dataPlayer->GetStrengthPrice(level);
    rt::Log::Error("price Strength: {}", price);
    if (!dataCurrency->Enough(CurrencyType::Gold, price)) {
        ShowNotification("Not enough Gold.");
        return;
    }
    LoadButtonStrengthUI(level);
    DataManager::Instance()->HoldSaves();  // the level bought and its price land together
    dataPlayer->SetStrengthLevel(level);
    dataCurrency->Debit(CurrencyType::Gold, price);
    DataManager::Instance()->CommitSaves();
    AudioManager::Instance()->PlaySound(AudioType::PLAYER_UPGRADE);
    SpawnUpgradeEffect();
}

void ScreenHome::SpawnUpgradeEffect() {
    rt::Transform* effect = SpawnEffect(PoolType::FX_Upgrade, glm::vec3(0.0f), 2.0f);
    // With no effect, no such component or no skin data, the tint is skipped.
    auto* colored = effect ? effect->gameObject().GetComponent<ColoredParticleSystem>() : nullptr;
    if (const NewSkinAssetData* skin = Game()->SkinData(); colored && skin) {
        glm::vec4 color = skin->mainColor;
        color.a = 0.5f;
        colored->SetColor(color);
    }
}

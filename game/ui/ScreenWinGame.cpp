#include "game/ui/ScreenWinGame.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/Tweens.h"
#include "game/data/AccessoryAsset.h"
#include "game/data/DataCurrency.h"
#include "game/data/DataLevel.h"
#include "game/data/DataManager.h"
#include "game/data/DataPlayer.h"
#include "game/fight/CrowdFightController.h"
#include "game/fight/FightController.h"
#include "game/flow/GameManager.h"
#include "game/foundation/FrameworkUtility.h"
#include "game/foundation/UIManager.h"
#include "game/runner/Player.h"
#include "game/services/ADKeys.h"
#include "game/services/AudioManager.h"
#include "game/ui/NumberFormat.h"
#include "game/ui/PopupCurrency.h"
#include "game/ui/PopupOpenBox.h"
#include "game/ui/PopupReward.h"
#include "game/ui/ScreenHome.h"
#include "game/ui/ScreenShop.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>

namespace {

constexpr float kBonusFactor = 20.0f;
constexpr float kNextDelaySeconds = 3.0f;
constexpr float kSpinDelaySeconds = 0.05f;
constexpr float kRewardPopupDelaySeconds = 1.0f;
constexpr float kProgressSeconds = 0.5f;
constexpr float kCoinFlightSeconds = 0.5f;
constexpr float kClaimWaitSeconds = 0.25f;
constexpr float kCoinHideSeconds = 2.0f;
// Levels past this id (the one just won, 22 + 1) no longer fill outfits.
constexpr int kLastOutfitLevel = 22;

int CurrentLevelId() { return DataManager::Instance()->GetData<DataLevel>()->CurrentLevelId(); }

// From level id 4 on, five wins make an outfit.
constexpr int kWinsPerOutfit = 5;

// Ids 2 and 3 give a half and a whole outfit; from 4 on a fifth a win.
float OutfitProgress(int id) {
    if (id == 2) return 0.5f;
    if (id <= 3) return 1.0f;
    const int m = (id - 3) % kWinsPerOutfit;
    return m == 0 ? 1.0f : static_cast<float>(m) / kWinsPerOutfit;
}

void SetActive(const rt::Ref<rt::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// The crowd that came through: the whole crowd on a bonus level, the
// fighters still standing after a castle battle, else the crowd that entered
// the boss fight.
int SurvivingCrowd(const GameManager& game) {
    if (game.cachedIsBonusLevel) return static_cast<int>(game.GetPlayer()->entitiesList.size());
    if (game.IsLevelCastle() && game.crowdFightController)
        return static_cast<int>(game.crowdFightController->playerEntityList.size());
    // A castle level without a crowd controller ends up here as well, not just ordinary boss
    // fights.
    return game.fightController->entityRemained;
}

}  // namespace

void ScreenWinGame::OnInit() {
    ScreenBase::OnInit();
    if (btnNext) btnNext->onClick().AddListener([this] { OnClickNext(); });
    if (btnWatchAds_Normal) btnWatchAds_Normal->onClick().AddListener([this] { OnClickWatchAds(); });
    if (btnWatchAds_Special)
        btnWatchAds_Special->onClick().AddListener([this] {
            StopSpin();
            OnClickWatchAds();
        });
    SetActive(goEffectWin, false);
    // A copy: a candidate dropped here must not leave the shop's chest tab.
    if (const ScreenShop* shop = UIManager::Instance()->GetScreen<ScreenShop>(); shop && shop->chestCategory)
        chestList = shop->chestCategory->accessoriesList;
    dataShop = DataManager::Instance()->GetData<NewDataShop>();
    rt::Ref<ScreenWinGame> self = this;
    DataManager::Instance()->SetRewardHandler(AdType::X5_REWARD, [self] {
        if (self) self->OnClaim(self->multiply);
    });
    // A game closed on this screen is paid what it shows, so the level it has
    // already passed is never saved without its gold.
    DataManager::Instance()->OnBeforeFinalSave.AddListener([self] {
        if (self) self->PayOwed();
    });
}

void ScreenWinGame::OnShow() {
    ScreenBase::OnShow();
    PlayEntrance(kEntranceSeconds);
    GameManager* game = GameManager::Instance();
    const int entities = SurvivingCrowd(*game);
    const int total = game->cachedEnemiesTotal;
    const float factor = game->cachedIsBonusLevel ? kBonusFactor : game->coinFactor;
    const int id = CurrentLevelId();

    if (tmpLevel) tmpLevel->SetText("LEVEL " + game->GetLevelText(id - 1));
    if (tmpEntity) tmpEntity->SetText(std::to_string(entities - 1) + "/" + std::to_string(total));
    if (tmpCoin) tmpCoin->SetText("+" + std::to_string(entities));
    // A castle has no bonus cubes: its factor is 0, and "x0" beside the coins would read as paying nothing.
    SetActive(goFactor, factor > 0.0f);
    if (tmpFactor) tmpFactor->SetText("x" + FormatPlain(factor));
    if (uiAnimator) uiAnimator->SetTrigger(rt::Animator::StringToHash("Show"));

    totalCoin = static_cast<int>((factor > 0.0f ? factor : 1.0f) * (3.0f * static_cast<float>(entities)));
    // Owed from now on, landing with the win (GameManager::WinLevel).
    DataManager::Instance()->GetData<DataLevel>()->SetUnclaimedWinGold(totalCoin);
    if (tmpCoinNormal) tmpCoinNormal->SetText("COLLECT <color=yellow>" + std::to_string(totalCoin) + "</color>");

    if (CanShowSpecialGroup()) {
        SetActive(specialAdsGroup, true);
        SetActive(normalAdsGroup, false);
        rt::Tweens::DelayedCall(this, kSpinDelaySeconds, rt::Clock::Real, [this] { Spin(); });
    } else {
        SetActive(specialAdsGroup, false);
        SetActive(normalAdsGroup, true);
        multiply = 3;
        if (tmpCoinAds_Normal) tmpCoinAds_Normal->SetText("+" + std::to_string(3 * totalCoin));
    }

    if (btnNext) {
        btnNext->gameObject().SetActive(false);
        rt::Button* next = btnNext.get();
        rt::Tweens::DelayedCall(next, kNextDelaySeconds, rt::Clock::Real, [next] {
            next->gameObject().SetActive(true);
            next->SetInteractable(true);
        });
    }

    ShowOutfitProgress();
}

void ScreenWinGame::SetvisibilityEffect(bool isShow) { SetActive(goEffectWin, isShow); }

// True for ids 2, 5, 8 and so on: id 5 gives (5 - 1) % 3 = 1, while ids 3 and 4 give 2 and 0. In
// terms of the level just won, that is 1, 4, 7.
bool ScreenWinGame::CanShowSpecialGroup() const {
    const int id = CurrentLevelId();
    return (id <= 2 ? id - 1 : (id - 1) % 3) == 1;
}

void ScreenWinGame::OnClickNext() {
    // Locks the button while the coin flies, so a double tap can't start a second claim; OnShow
    // unlocks it for the next win.
    if (btnNext) btnNext->SetInteractable(false);
    rt::Haptics::Play(rt::HapticKind::LightImpact);
    OnClaim(1);
}

// Only asks for the video. Nothing is paid here: the gold comes through the reward handler set up
// in OnInit.
void ScreenWinGame::OnClickWatchAds() {
    rt::Haptics::Play(rt::HapticKind::Success);
    DataManager::Instance()->OnShowRewardedAds(ADKeys::X5_REWARD, AdType::X5_REWARD);
}

void ScreenWinGame::OnClaim(int mul) {
    const int claim = static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(mul) * totalCoin, 0,
                                                                std::numeric_limits<int>::max()));
    totalCoin = 0;
    if (claim > 0) {  // a second claim pays nothing and leaves the first one's debt alone
        claimInFlight = claim;
        // Owed at the chosen multiplier from now on: a game killed while the
        // coin flies is paid it at the next start.
        DataLevel* level = DataManager::Instance()->GetData<DataLevel>();
        level->SetUnclaimedWinGold(claim);
        level->SaveData();
    }
    rt::Transform* from = mul == 1 ? tfCoinNext.get() : tfCoinAds.get();
    AudioManager::Instance()->PlayOnceShot(AudioType::SFX_OPEN_BOX);
    rt::Ref<ScreenWinGame> self = this;
    ShowCoinEffect(from, [self, claim] {
        rt::Tweens::DelayedCall(self.get(), kClaimWaitSeconds, rt::Clock::Real,
                                [self, claim] { self->FinishClaim(claim); });
    });
}

void ScreenWinGame::FinishClaim(int claim) {
    DataManager* data = DataManager::Instance();
    // The gold paid and the debt it settles land in one transaction: a kill
    // leaves either the debt (paid at the next start) or the gold, never both.
    data->HoldSaves();
    FrameworkUtility::Guarded([&] {
        UIManager::Instance()->HideScreen<ScreenWinGame>();
        SetvisibilityEffect(false);
        GameManager::Instance()->NextLevel();
        data->GetData<DataCurrency>()->Credit(CurrencyType::Gold, claim);
        claimInFlight = 0;
        data->GetData<DataLevel>()->SetUnclaimedWinGold(0);
        data->CommitSaves();
        AudioManager::Instance()->PlayOnceShot(AudioType::SFX_WG_COIN);
        if (DataManager::Instance()->GetData<DataPlayer>()->KeyCollect() > 2)
            UIManager::Instance()->ShowPopup<PopupOpenBox>();
        else
            UIManager::Instance()->ShowScreen<ScreenHome>();
    });
    if (data->HoldingSaves()) {  // a step above failed: the win is still paid and kept
        PayOwed();
        data->CommitSaves();
    }
}

void ScreenWinGame::PayOwed() {
    // A claim on its way is paid as claimed; an unclaimed win at its plain amount.
    const int owed = claimInFlight > 0 ? claimInFlight : totalCoin;
    claimInFlight = 0;
    totalCoin = 0;
    if (owed <= 0) return;
    DataManager* data = DataManager::Instance();
    data->GetData<DataCurrency>()->Credit(CurrencyType::Gold, owed);
    data->GetData<DataLevel>()->SetUnclaimedWinGold(0);
}

void ScreenWinGame::ShowCoinEffect(rt::Transform* from, std::function<void()> OnCoinEffectCallback) {
    const PopupCurrency* currency = UIManager::Instance()->GetPopup<PopupCurrency>();
    const glm::vec3 target =
        currency && currency->RtInGUI() ? currency->RtInGUI()->transform().position() : glm::vec3(0.0f);
    if (!goEffectCoin) {
        if (OnCoinEffectCallback) OnCoinEffectCallback();
        return;
    }
    rt::Transform* coin = &goEffectCoin->transform();
    goEffectCoin->SetActive(false);
    rt::Tweens::Kill(coin);
    if (from) coin->SetPosition(from->position());
    goEffectCoin->SetActive(true);
    rt::Ref<rt::GameObject> effect = goEffectCoin;
    rt::Tween::Move(coin, target, kCoinFlightSeconds)
        .SetEase(rt::Ease::Flash)
        .OnComplete([effect, callback = std::move(OnCoinEffectCallback)] {
            if (callback) callback();
            rt::Tweens::DelayedCall(effect.get(), kCoinHideSeconds, rt::Clock::Real,
                                    [effect] { effect->SetActive(false); });
        });
}

void ScreenWinGame::Spin() {
    if (!tfHand) return;
    rt::Transform* hand = tfHand.get();
    rt::Tweens::Kill(hand);
    // The swing starts at +25 degrees and runs to -25 in 0.75 s. The endless yoyo brings it back,
    // so a full cycle takes 1.5 s.
    hand->SetLocalEulerAngles({0.0f, 0.0f, kNeedleAngle});
    rt::Ref<ScreenWinGame> self = this;
    rt::Tween::LocalRotate(hand, {0.0f, 0.0f, -kNeedleAngle}, kNeedleSeconds)
        .SetLoops(-1, rt::LoopType::Yoyo)
        .SetEase(rt::Ease::Linear)
        .OnUpdate([self] {
            if (!self || !self->tfHand) return;
            // GetSpinValue takes the absolute value, so it needs a signed angle: 356 degrees has
            // to arrive as -4 to count as 5 and not as 1.
            self->multiply = GetSpinValue(FrameworkUtility::WrapAngle(self->tfHand->localEulerAngles().z));
            self->ShowSpecialCoins();
        });
}

void ScreenWinGame::ShowSpecialCoins() {
    // Written only when the amount changes: the needle moves every frame.
    const int coins = multiply * totalCoin;
    if (coins == shownSpecialCoins || !tmpCoinAds_Special) return;
    shownSpecialCoins = coins;
    tmpCoinAds_Special->SetText("+" + std::to_string(coins));
}

void ScreenWinGame::StopSpin() {
    if (tfHand) rt::Tweens::Kill(tfHand.get());
}

// Zones by distance from the centre, with the limits included: -4 gives 5, -16 gives 2, 25 gives
// 1. Over the 50-degree linear swing the needle spends 16% of its time on 5, 40% on 3, 24% on 2
// and 20% on 1. A change to kNeedleAngle shifts these shares.
int ScreenWinGame::GetSpinValue(float angle) {
    const float a = std::fabs(angle);
    if (a <= 4.0f) return 5;
    if (a <= 14.0f) return 3;
    if (a <= 20.0f) return 2;
    return 1;
}

int ScreenWinGame::WinsToFillOutfit(float progress) {
    // Rounded, not cut: 0.6 stored as a float is a hair under three fifths.
    const auto left = static_cast<int>(std::lround((1.0f - std::clamp(progress, 0.0f, 1.0f)) * kWinsPerOutfit));
    return std::max(left, 1);
}

void ScreenWinGame::ShowOutfitProgress() {
    const int id = CurrentLevelId();
    if (id - 1 > kLastOutfitLevel || chestList.empty()) {
        SetActive(reward_GO, false);
        return;
    }
    const float progress = OutfitProgress(id);
    AccessoryType outfit = dataShop->GetProgressingAccessory();
    if (progress < 1.0f) {
        if (outfit == AccessoryType::HAT) {
            const std::optional<AccessoryType> chosen = ChooseNewOutfit();
            if (!chosen) {
                SetActive(reward_GO, false);
                return;
            }
            outfit = *chosen;
        }
        dataShop->UpdatePercent(outfit, progress);
    } else {
        // A complete outfit with nothing in progress has nothing to hand out.
        if (IsAccessoryPlaceholder(outfit)) {
            SetActive(reward_GO, false);
            return;
        }
        if (cvGroup) cvGroup->SetBlocksRaycasts(false);
        rt::Tweens::DelayedCall(this, kRewardPopupDelaySeconds, rt::Clock::Real, [this, outfit] {
            // Touchable again before the popup shows: the popup then hides this
            // screen from sight and touch alike until the offer is settled.
            if (cvGroup) cvGroup->SetBlocksRaycasts(true);
            // Settled there, won or let go: the card no longer offers it.
            SetActive(reward_GO, false);
            if (PopupReward* popup = UIManager::Instance()->ShowPopup<PopupReward>()) popup->SetType(outfit);
        });
    }
    SetActive(reward_GO, true);
    ShowOutfit(outfit, progress);
}

std::optional<AccessoryType> ScreenWinGame::ChooseNewOutfit() {
    // An outfit already won is never drawn: progress below 1 would lock it again.
    std::vector<AccessoryType> candidates;
    std::copy_if(chestList.begin(), chestList.end(), std::back_inserter(candidates),
                 [this](AccessoryType type) { return !dataShop->IsUnlocked(type); });
    if (candidates.empty()) return std::nullopt;
    AccessoryType chosen = FrameworkUtility::PickRandom(candidates);
    if (chosen == dataShop->newShopSave->lastAccessory) {
        // Not the same outfit twice in a row: it leaves the candidates for this run of the app.
        chestList.erase(std::find(chestList.begin(), chestList.end(), chosen));
        // Neither find can miss: chosen was drawn from candidates, which was copied from
        // chestList.
        candidates.erase(std::find(candidates.begin(), candidates.end(), chosen));
        // When the previous outfit was the only one left, nothing is drawn and the caller hides
        // the panel.
        if (candidates.empty()) return std::nullopt;
        chosen = FrameworkUtility::PickRandom(candidates);
    }
    // Remembered for the comparison above at the next draw.
    dataShop->UpdateLastAccessoryType(chosen);
    return chosen;
}

void ScreenWinGame::ShowOutfit(AccessoryType type, float progress) {
    const auto table = DataManager::Instance()->GetDataConfig<AccessoryAsset>();
    const AccessoryAssetData* entry = table ? table->FindByType(type) : nullptr;
    if (!entry) return;
    if (imgIconBG) imgIconBG->SetSprite(entry->icon_BG);
    if (rt::UiImage* icon = imgIcon.get()) {
        icon->SetSprite(entry->icon);
        // Finds a fill left from an earlier showing through the SetTarget below; without that tag
        // the old and new tweens would both write the fill amount.
        rt::Tweens::Kill(icon);
        icon->SetFillAmount(0.0f);
        rt::Ref<rt::UiImage> ref = icon;
        rt::Tween::To([ref] { return ref ? ref->fillAmount() : 0.0f; },
                      [ref](const float& amount) {
                          if (ref) ref->SetFillAmount(amount);
                      },
                      progress, kProgressSeconds)
            .SetTarget(icon);
    }
    if (rt::Text* percent = tmpPercent.get()) {
        // The new text appears letter by letter.
        const std::string text = std::to_string(std::lround(progress * 100.0f)) + "%";
        rt::Tweens::Kill(percent);
        rt::Ref<rt::Text> ref = percent;
        // The tweened number is a count of characters: for "40%" it runs from 0 to 3, and the cast
        // shows a character only once its whole number is reached.
        rt::Tween::Value(0.0f, static_cast<float>(text.size()), kProgressSeconds,
                         [ref, text](const float& shown) {
                             if (ref) ref->SetText(text.substr(0, std::min(text.size(), static_cast<std::size_t>(shown))));
                         })
            .SetTarget(percent);
    }
}

#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/data/AccessoryType.h"
#include "game/data/NewDataShop.h"
#include "game/foundation/ScreenBase.h"

#include <functional>
#include <optional>
#include <vector>

// Pays a won level's gold: the crowd that survived, the bonus factor, the
// gold to collect and a video offer to multiply it (a fixed x3, or on every
// third level a swinging needle from x1 to x5), and the progress towards the
// next chest outfit.
class ScreenWinGame : public ScreenBase {
public:
    // Outfit progress.
    rt::Ref<rt::UiImage> imgIconBG, imgIcon;
    rt::Ref<rt::Text> tmpPercent;
    rt::Ref<rt::GameObject> reward_GO;
    rt::Ref<rt::Text> tmpLevel, tmpEntity;
    rt::Ref<rt::Button> btnNext;
    rt::Ref<rt::Text> tmpCoin, tmpFactor;
    // The factor with its caption: left out when the level gives none.
    rt::Ref<rt::GameObject> goFactor;
    rt::Ref<rt::Button> btnWatchAds_Normal;
    rt::Ref<rt::GameObject> normalAdsGroup;
    rt::Ref<rt::Text> tmpCoinAds_Normal;
    rt::Ref<rt::Button> btnWatchAds_Special;
    rt::Ref<rt::GameObject> specialAdsGroup;
    rt::Ref<rt::Text> tmpCoinAds_Special;
    rt::Ref<rt::Text> tmpCoinNormal;
    rt::Ref<rt::GameObject> goEffectWin, goEffectCoin;
    // Where the flying coin starts for a video claim and for the plain claim.
    rt::Ref<rt::Transform> tfCoinAds, tfCoinNext;
    // The needle.
    rt::Ref<rt::Transform> tfHand;
    // The video multiplier on offer.
    int multiply = 3;
    // The candidates for a new outfit (the shop's chest category).
    std::vector<AccessoryType> chestList;
    rt::Ref<NewDataShop> dataShop;

    static constexpr float kNeedleAngle = 25.0f;
    static constexpr float kNeedleSeconds = 0.75f;
    // The fade in before the controls take touches, in seconds of real time.
    static constexpr float kEntranceSeconds = 0.6f;

    void OnInit() override;
    void OnShow() override;

    void SetvisibilityEffect(bool isShow);
    bool CanShowSpecialGroup() const;
    // Pays mul x the plain amount, once.
    void OnClaim(int mul);
    void ShowCoinEffect(rt::Transform* from, std::function<void()> OnCoinEffectCallback);
    void Spin();
    void StopSpin();
    static int GetSpinValue(float angle);
    // The wins that complete an outfit filled to `progress` (0 for one not
    // begun), at the steady pace of the later levels.
    static int WinsToFillOutfit(float progress);

private:
    void OnClickNext();
    void OnClickWatchAds();
    void FinishClaim(int claim);
    // The gold of a claim not yet landed, or of a win not yet claimed: paid at
    // quit, or when the claim's last steps fail.
    void PayOwed();
    void ShowOutfitProgress();
    // A chest outfit not yet won and not chosen last time, or nothing when none is left.
    std::optional<AccessoryType> ChooseNewOutfit();
    void ShowOutfit(AccessoryType type, float progress);
    void ShowSpecialCoins();

    int totalCoin = 0;
    int claimInFlight = 0;  // claimed, its coin still flying to the counter
    int shownSpecialCoins = -1;
};

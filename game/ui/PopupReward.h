#pragma once

#include "game/data/AccessoryAsset.h"
#include "game/data/AccessoryType.h"
#include "game/foundation/PopupBase.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"

// A complete chest outfit, shown over the win screen: taken for free (the
// first outfits only), for a rewarded video, or let go.
class PopupReward : public PopupBase {
public:
    rt::Ref<rt::Transform> board_TF;
    rt::Ref<rt::UiImage> imgIcon;
    rt::Ref<rt::Button> btnClaimNormal;
    rt::Ref<rt::Button> btnClaimAds;
    rt::Ref<rt::Button> btnLoseIt;
    AccessoryType type = AccessoryType::HAT;
    const AccessoryAssetData* data = nullptr;

    // Hidden; the outfit video's reward is paid here.
    void OnInit() override;
    // Pops the board, offers the free claim up to level id 3 and the video
    // claim and let-go after, and hides the win screen.
    void OnShow() override;
    void OnHide() override;
    // Back takes the key and does nothing: leaving must be a choice of the controls, an outfit is at stake.
    bool OnBack() override;
    void SetType(AccessoryType accessoryType);

    void ClaimNormal();
    // Asks for the video. The popup stays up until the reward arrives: with
    // no video, or one closed early, the player still has the offer and
    // the let-go control, never an empty screen.
    void ClaimAds();
    void LoseIt();
    // The video's reward: unlocked, worn, back to the win screen.
    void OnClaimAdsRewarded();

private:
    void Unlock();
};

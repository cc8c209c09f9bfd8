#pragma once

#include "game/data/AccessoryType.h"

namespace rt {
class Transform;
}
struct NewSkinAssetData;

// The one place where the shop and the reward, key-box and rate popups call
// into the parts built beside them: the home and win screens, the gold
// counter, the game manager, the crowd's leader and the analytics reporter.
// Each call copes with its part being absent from the scene.
class ShopLinks {
public:
    // The home screen: shown again, and its colour-step control refreshed.
    static void ShowHome();
    static void RefreshHomeColorControl();
    // The win screen's group made visible and touchable, or hidden, at once.
    static void SetWinScreenActive(bool isActive);
    // Where gold flies to: the gold counter's anchor (null without one).
    static rt::Transform* GoldAnchor();
    // The level set the rate popup's level list follows (1 or 2).
    static int LevelSet();

    // The crowd: its skin, the colour step, and what its leader wears.
    static const NewSkinAssetData* PlayerSkin();
    static void RandomSkin();
    static void WearOnLeader(AccessoryType type);
    static void TakeHatOffLeader();
};

#pragma once

#include "game/data/AccessoryType.h"

#include <glm/vec4.hpp>

#include <functional>
#include <string>
#include <vector>

namespace rt {
class Transform;
}

// The one place where the home, run and result screens and the gold counter
// call into the parts built beside them: the crowd, the map, the boss fight,
// the shop, the reward, key-box, quit and notification popups and the
// coloured effects. Each call reaches its part once that part is in the
// build; until then the screens go on without it (the flow never stalls:
// a crowd that cannot spin starts the level at once).
class ScreenLinks {
public:
    // The crowd.
    static void SpinPlayer(std::function<void()> onCompleted);
    static void RandomSkin();
    static int CrowdSize();
    // The map: the level list of the saved mode.
    static void ReloadMapAsset();
    // The boss fight: the crowd that entered it.
    static int FightEntityRemained();
    // The shop's chest category: the candidates for the next outfit.
    static std::vector<AccessoryType> ChestCandidates();

    static void ShowShop();
    static void ShowRewardPopup(AccessoryType type);
    // False when there is no key box to show (the claim then goes home).
    static bool ShowKeyBox();
    static void ShowQuitPopup();
    static void ShowNotification(const std::string& text);

    // Tints a pooled coloured effect.
    static void TintEffect(rt::Transform* effect, const glm::vec4& color);
};

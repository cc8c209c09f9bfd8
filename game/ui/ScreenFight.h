#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/foundation/ScreenBase.h"

#include <glm/vec4.hpp>

#include <functional>
#include <string_view>
#include <vector>

// The boss-fight HUD: the player's and the boss's health bars, each named
// and with a red bar trailing behind it, and a tapping hand until the first
// tap, back (and pulsing) whenever a second has gone by without one: a
// finger held down throws no punch. The boss fight feeds the bars and hears
// when a side is beaten.
class ScreenFight : public ScreenBase {
public:
    rt::Ref<rt::GameObject> guide;
    // The hint's words.
    rt::Ref<rt::Text> tmpGuide;
    rt::Ref<rt::GameObject> player_GO;
    rt::Ref<rt::GameObject> boss_GO;
    rt::Ref<rt::Slider> slider_Player, slider_Boss;
    rt::Ref<rt::UiImage> fill_Player, fill_Boss;
    rt::Ref<rt::Slider> slider_Player_Red, slider_Boss_Red;
    rt::Ref<rt::UiImage> icon_Player, icon_Boss;
    // Fill colours for high, middle and low health.
    std::vector<glm::vec4> hpColorList;
    rt::Ref<rt::Transform> tfHand, tfHandTap;
    rt::Ref<rt::UiImage> imgHandTap;
    float handSize = 1.25f;
    float handTimes = 0.25f;
    float handTapSize = 5.0f;
    float handTapTimes = 0.2f;
    glm::vec4 circleColor{1.0f};
    float currentValuePlayer = 1.0f;
    float currentValueBoss = 1.0f;
    // Set by the boss fight when it starts.
    std::function<void()> OnPlayerDead;
    std::function<void()> OnBossLastHit;
    std::function<void()> OnBossDead;

    // A bar is dead at or below this (a float's worth above zero, so nine
    // hits of 0.1 and one more come out as dead despite rounding).
    static constexpr float kDeadThreshold = 1e-7f;
    // How long without a tap before the hint comes back, in seconds of real time.
    static constexpr float kTeachAfterSeconds = 1.0f;
    static constexpr std::string_view kTapText = "TAP TO PUNCH!";
    static constexpr std::string_view kHeldText = "LET GO AND TAP!";

    void OnShow() override;
    // The boss hit the player's side for `value` of the bar.
    void UpdatePlayer(float value);
    // The player's side hit the boss for `value` of the bar.
    void UpdateBoss(float value);
    glm::vec4 GetHPColor(float percentage) const;
    // The tapping hint: the hand presses, a ripple spreads, forever.
    void HandTap();

protected:
    void Created() override;
    void Frame() override;

private:
    // How much of the player's bar one boss hit takes.
    float BossDamage() const;
    // Tweens the bar to `current` (one of this screen's values), and colours
    // the fill by that value as it is when the tween completes.
    void ShowBar(rt::Slider* slider, rt::Slider* red, rt::UiImage* fill, const float* current);
    void ShakeBossBar();
    // The hint again (or still), its words pulsing until the next tap.
    void TeachTap();
    void StopTeaching();

    double lastTapTime = 0.0;
    bool teaching = false;
};

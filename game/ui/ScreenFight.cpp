#include "game/ui/ScreenFight.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "game/data/NewSkinAsset.h"
#include "game/fight/FightController.h"
#include "game/flow/GameManager.h"
// The game manager's inline getters hand out the map and the crowd, whose
// own getters hand out the crowd's members.
#include "game/fight/CharacterFight.h"
#include "game/flow/MapController.h"
#include "game/runner/CharacterOutfit.h"
#include "game/runner/CharacterRun.h"
#include "game/runner/Player.h"
#include "game/runner/PlayerEntity.h"

#include <algorithm>
#include <string>

namespace {

constexpr float kBarTime = 0.1f;
// Counted from the hit: the red bar starts at 0.25 s and arrives at 0.35 s, well after the main
// bar's 0.1 s, so the health just lost stays visible in red.
constexpr float kRedBarDelay = 0.25f;
// A landed punch jolts the boss's bar sideways and up.
const glm::vec3 kBarShake{18.0f, 8.0f, 0.0f};
constexpr float kBarShakeTime = 0.25f;

rt::Tween SliderTo(rt::Slider* slider, float value, float duration) {
    // The tween can outlive the slider, so both lambdas hold a Ref and test it instead of using
    // the raw pointer.
    const rt::Ref<rt::Slider> ref = slider;
    return rt::Tween::To([ref] { return ref ? ref->value() : 0.0f; },
                         [ref](const float& v) {
                             if (ref) ref->SetValue(v);
                         },
                         value, duration)
        .SetRealTime()  // the bars answer at once, slow motion or not
        .SetTarget(slider);
}

void SetSlider(const rt::Ref<rt::Slider>& slider, float value) {
    if (slider) slider->SetValue(value);
}

}  // namespace

void ScreenFight::Created() {
    if (player_GO) player_GO->SetActive(false);
    if (boss_GO) boss_GO->SetActive(false);
}

void ScreenFight::OnShow() {
    ScreenBase::OnShow();
    if (guide) guide->SetActive(true);
    if (tmpGuide) tmpGuide->SetText(std::string(kTapText));
    lastTapTime = rt::Time::unscaledTime();
    StopTeaching();
    if (player_GO) player_GO->SetActive(true);
    SetSlider(slider_Player, 1.0f);
    SetSlider(slider_Player_Red, 1.0f);
    SetSlider(slider_Boss, 1.0f);
    SetSlider(slider_Boss_Red, 1.0f);
    GameManager* gameManager = GameManager::Instance();
    if (icon_Player && gameManager->SkinData()) icon_Player->SetColor(gameManager->SkinData()->mainColor);
    if (boss_GO) boss_GO->SetActive(true);
    if (fill_Player) fill_Player->SetColor(GetHPColor(1.0f));
    if (fill_Boss) fill_Boss->SetColor(GetHPColor(1.0f));
    currentValuePlayer = 1.0f;
    currentValueBoss = 1.0f;
    if (icon_Boss) icon_Boss->SetColor(gameManager->GetBossColor());
    HandTap();
}

float ScreenFight::BossDamage() const {
    // The fight is looked up at each call, and its default damage stands in when the scene has
    // none.
    const FightController* fight = rt::Runtime::Get().scenes().FindComponent<FightController>();
    return fight ? fight->bossDamage : FightController::kDefaultBossDamage;
}

void ScreenFight::UpdatePlayer(float value) {
    currentValuePlayer -= value;
    // Warns when one more boss hit would empty the bar. With a boss damage of 0.25, a hit of 0.25
    // on 0.5 leaves 0.25 and calls OnBossLastHit; the next leaves 0 and calls OnPlayerDead
    // instead.
    if (currentValuePlayer > 0.0f && currentValuePlayer <= BossDamage() && OnBossLastHit) OnBossLastHit();
    if (currentValuePlayer <= kDeadThreshold && OnPlayerDead) OnPlayerDead();
    // Clamped after the callbacks, which have to see the value before an overshooting hit is cut
    // to 0.
    currentValuePlayer = std::clamp(currentValuePlayer, 0.0f, 1.0f);
    ShowBar(slider_Player.get(), slider_Player_Red.get(), fill_Player.get(), &currentValuePlayer);
}

void ScreenFight::UpdateBoss(float value) {
    if (guide) guide->SetActive(false);
    lastTapTime = rt::Time::unscaledTime();
    StopTeaching();
    currentValueBoss -= value;
    if (currentValueBoss <= 0.0f && OnBossDead) OnBossDead();
    currentValueBoss = std::clamp(currentValueBoss, 0.0f, 1.0f);
    ShowBar(slider_Boss.get(), slider_Boss_Red.get(), fill_Boss.get(), &currentValueBoss);
    ShakeBossBar();
}

void ScreenFight::Frame() {
    if (!isShowing || !guide) return;
    if (!teaching && rt::Time::unscaledTime() - lastTapTime >= kTeachAfterSeconds) TeachTap();
    // A finger held down is told to let go, for as long as it holds.
    if (!guide->activeSelf() || !tmpGuide) return;
    const std::string_view words = rt::Input::pointerHeld() ? kHeldText : kTapText;
    if (tmpGuide->text() != words) tmpGuide->SetText(std::string(words));
}

void ScreenFight::TeachTap() {
    teaching = true;
    guide->SetActive(true);
    HandTap();
    if (!tmpGuide) return;
    rt::Transform* pulse = &tmpGuide->transform();
    rt::Tweens::Kill(pulse, true);
    rt::Tween::PunchScale(pulse, glm::vec3(0.18f), 0.5f, 1, 0.0f).SetLoops(-1, rt::LoopType::Restart).SetRealTime();
}

void ScreenFight::StopTeaching() {
    teaching = false;
    if (tmpGuide) rt::Tweens::Kill(&tmpGuide->transform(), true);
}

void ScreenFight::ShakeBossBar() {
    if (!boss_GO) return;
    rt::Transform* bar = &boss_GO->transform();
    // A shake over a shake starts from where the bar rests.
    rt::Tweens::Kill(bar, true);
    rt::Tween::ShakePosition(bar, kBarShakeTime, kBarShake, 30, 90.0f, true).SetRealTime();
}

void ScreenFight::ShowBar(rt::Slider* slider, rt::Slider* red, rt::UiImage* fill, const float* current) {
    const float value = *current;
    if (slider) {
        const rt::Ref<rt::UiImage> fillRef = fill;
        const rt::Ref<ScreenFight> self = this;
        // The colour of the value when the bar arrives: a later hit may have moved it on.
        SliderTo(slider, value, kBarTime).OnComplete([self, fillRef, current] {
            // The pointer leads into this screen, so self is tested before it is read. After a hit
            // from 0.7 to 0.6 the fill keeps the first colour until the bar arrives, then takes
            // the second.
            if (self && fillRef) fillRef->SetColor(self->GetHPColor(*current));
        });
    }
    if (red) SliderTo(red, value, kBarTime).SetDelay(kRedBarDelay);
}

glm::vec4 ScreenFight::GetHPColor(float percentage) const {
    // The bands need three colours: a shorter list gives its first colour for any health, and an
    // empty one gives white.
    if (hpColorList.size() < 3) return hpColorList.empty() ? glm::vec4(1.0f) : hpColorList.front();
    if (percentage >= 0.67f && percentage <= 1.0f) return hpColorList[0];
    if (percentage >= 0.33f && percentage < 0.67f) return hpColorList[1];
    if (percentage >= 0.0f && percentage < 0.33f) return hpColorList[2];
    // Reached by values outside 0 to 1, which the clamped health does not produce.
    return hpColorList[0];
}

void ScreenFight::HandTap() {
    if (!tfHand || !tfHandTap || !imgHandTap) return;
    // Stops what is left of an earlier cycle, so showing the screen again does not run two hints
    // on the same hand.
    rt::Tweens::Kill(tfHand.get());
    rt::Tweens::Kill(tfHandTap.get());
    rt::Tweens::Kill(imgHandTap.get());
    imgHandTap->SetAlpha(0.0f);
    tfHandTap->SetLocalScale(glm::vec3(handSize));
    const rt::Ref<ScreenFight> self = this;
    rt::Tween::Scale(tfHand.get(), handSize, handTimes).SetEase(rt::Ease::Linear).OnComplete([self] {
        if (!self) return;
        rt::UiImage* ripple = self->imgHandTap.get();
        rt::Tweens::Kill(ripple);
        ripple->transform().SetLocalScale(glm::vec3(1.0f));
        // Also makes the ripple visible again, since its alpha was set to 0 at the start of the
        // cycle.
        ripple->SetColor(self->circleColor);
        // Retargeted from the transform to the image, as the fade below is, so that one Kill on
        // the image stops both.
        rt::Tween::Scale(&ripple->transform(), self->handTapSize, self->handTapTimes)
            .SetEase(rt::Ease::Linear)
            .SetTarget(ripple);
        const rt::Ref<rt::UiImage> rippleRef = ripple;
        rt::Tween::To([rippleRef] { return rippleRef ? rippleRef->alpha() : 0.0f; },
                      [rippleRef](const float& a) {
                          if (rippleRef) rippleRef->SetAlpha(a);
                      },
                      0.0f, self->handTapTimes)
            .SetEase(rt::Ease::InBack)
            .SetTarget(ripple);
        // The ripple runs beside the hand's way back. With the default times it ends after 0.2 s,
        // before the hand is up at 0.25 s and the next cycle clears it; a handTapTimes longer than
        // handTimes would be cut off.
        rt::Tween::Scale(self->tfHand.get(), 1.0f, self->handTimes).SetEase(rt::Ease::Linear).OnComplete([self] {
            if (self) self->HandTap();
        });
    });
}

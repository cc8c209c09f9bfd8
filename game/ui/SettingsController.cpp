/*
 * Keeps three on/off settings in step between the saved user data, their switches on screen and
 * the services they control. Initiate reads the saved values and hooks up the toggles, and has to
 * come first, since the handlers use dataUser untested. From then on a user's tap runs a handler
 * that updates the flag, the overlay, the service and the saved value, while Reload pushes the
 * flags back to the widgets silently. The gear toggle drives the panel's height through a single
 * tween.
 */
#include "game/ui/SettingsController.h"

#include "engine/platform/Haptics.h"
#include "engine/tween/Tweens.h"
#include "game/data/DataManager.h"
#include "game/data/DataUser.h"
#include "game/services/AudioManager.h"

void SettingsController::Initiate() {
    dataUser = DataManager::Instance()->GetData<DataUser>();
    isVibrationOn = dataUser->HasVibration();
    isMusicOn = dataUser->HasMusic();
    isSoundOn = dataUser->HasSound();
    RegisterEvents();
}

void SettingsController::RegisterEvents() {
    // A second call must not double the handlers (other listeners of the toggles stay).
    if (registered) return;
    registered = true;
    // Binds one toggle to one member handler; a toggle missing from the layout is skipped and the
    // others still work.
    const auto listen = [this](rt::Toggle* toggle, void (SettingsController::*handler)(bool)) {
        if (!toggle) return;
        toggle->onValueChanged().AddListener([this, handler](bool isOn) { (this->*handler)(isOn); });
    };
    listen(tglSettings.get(), &SettingsController::OnToggle_Settings);
    listen(tglVibration.get(), &SettingsController::OnToggle_Vibration);
    listen(tglMusic.get(), &SettingsController::OnToggle_Music);
    listen(tglSound.get(), &SettingsController::OnToggle_Sound);
}

void SettingsController::Reload() {
    // Only shows the saved state: through the notifying setter every showing
    // would pulse and save once per switch that differs from its widget.
    spriteSettingOff.ApplyTo(imgSetting.get());
    // The silent setter bypasses OnToggle_Settings, so the gear's picture and the folding of the
    // panel are done by hand in this method.
    if (tglSettings) tglSettings->SetIsOnWithoutNotify(false);

    ShowOff(imgVibration.get(), isVibrationOn);
    if (tglVibration) tglVibration->SetIsOnWithoutNotify(isVibrationOn);
    // The vibration handler doesn't run here either, so the saved choice is handed to the haptics
    // directly.
    rt::Haptics::SetEnabled(isVibrationOn);
    ShowOff(imgMusic.get(), isMusicOn);
    if (tglMusic) tglMusic->SetIsOnWithoutNotify(isMusicOn);
    ShowOff(imgSound.get(), isSoundOn);
    if (tglSound) tglSound->SetIsOnWithoutNotify(isSoundOn);

    Collapse();
}

void SettingsController::Expand(std::function<void()> onCompleted) { AnimateHeight(maxHeight, std::move(onCompleted)); }

void SettingsController::Collapse(std::function<void()> onCompleted) {
    AnimateHeight(minHeight, std::move(onCompleted));
}

bool SettingsController::CloseIfOpen() {
    if (!tglSettings || !tglSettings->isOn()) return false;
    // The notifying setter is used on purpose: it runs OnToggle_Settings(false), which swaps the
    // gear's picture and folds the panel.
    tglSettings->SetIsOn(false);
    return true;
}

void SettingsController::AnimateHeight(float height, std::function<void()> onCompleted) {
    rt::RectTransform* panel = rtf.get();
    if (!panel) return;
    // Stops a fold or unfold still under way. The new tween reads the panel's current size as its
    // start, so a quick second tap reverses from where the panel stands without a jump.
    rt::Tweens::Kill(panel);
    rt::Ref<rt::RectTransform> ref = panel;
    rt::Tween::To([ref] { return ref ? ref->sizeDelta() : glm::vec2(0.0f); },
                  [ref](const glm::vec2& size) {
                      if (ref) ref->SetSizeDelta(size);
                  },
                  glm::vec2(width, height), duration)
        .SetTarget(panel)
        .OnComplete([onCompleted = std::move(onCompleted)] {
            // Called only when the tween completes; without a panel the method has already
            // returned and onCompleted is not run.
            if (onCompleted) onCompleted();
        });
}

void SettingsController::ShowOff(rt::UiImage* offImage, bool isOn) {
    if (offImage) offImage->SetEnabled(!isOn);
}

void SettingsController::OnToggle_Settings(bool isOn) {
    rt::Haptics::Play(rt::HapticKind::LightImpact);
    if (isOn) {
        spriteSettingOn.ApplyTo(imgSetting.get());
        Expand();
    } else {
        spriteSettingOff.ApplyTo(imgSetting.get());
        Collapse();
    }
}

void SettingsController::OnToggle_Vibration(bool isOn) {
    // The pulse comes before the switch: turning vibration off is still felt.
    rt::Haptics::Play(rt::HapticKind::LightImpact);
    isVibrationOn = isOn;
    ShowOff(imgVibration.get(), isVibrationOn);
    rt::Haptics::SetEnabled(isVibrationOn);
    dataUser->SetVibration(isVibrationOn);
}

void SettingsController::OnToggle_Music(bool isOn) {
    rt::Haptics::Play(rt::HapticKind::LightImpact);
    isMusicOn = isOn;
    ShowOff(imgMusic.get(), isMusicOn);
    AudioManager::Instance()->SetMusic(isMusicOn);
    dataUser->SetMusic(isMusicOn);
}

void SettingsController::OnToggle_Sound(bool isOn) {
    rt::Haptics::Play(rt::HapticKind::LightImpact);
    isSoundOn = isOn;
    ShowOff(imgSound.get(), isSoundOn);
    AudioManager::Instance()->SetSound(isSoundOn);
    dataUser->SetSound(isSoundOn);
}

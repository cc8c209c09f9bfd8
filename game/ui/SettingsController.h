#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "game/ui/UiPicture.h"

#include <functional>

class DataUser;

// The home screen's folding settings panel: vibration, music and sound
// switches under a gear toggle that opens and closes the panel.
class SettingsController : public rt::Component {
public:
    float width = 150.0f;
    float minHeight = 150.0f;
    float maxHeight = 610.0f;
    float duration = 0.25f;
    rt::Ref<rt::RectTransform> rtf;

    rt::Ref<rt::Toggle> tglSettings;
    rt::Ref<rt::UiImage> imgSetting;
    UiPicture spriteSettingOn, spriteSettingOff;

    // Each image is an overlay shown while its setting is off.
    rt::Ref<rt::Toggle> tglVibration;
    rt::Ref<rt::UiImage> imgVibration;
    UiPicture spriteVibrationOn, spriteVibrationOff;
    rt::Ref<rt::Toggle> tglMusic;
    rt::Ref<rt::UiImage> imgMusic;
    UiPicture spriteMusicOn, spriteMusicOff;
    rt::Ref<rt::Toggle> tglSound;
    rt::Ref<rt::UiImage> imgSound;
    UiPicture spriteSoundOn, spriteSoundOff;

    bool isVibrationOn = true;
    bool isMusicOn = true;
    bool isSoundOn = true;
    DataUser* dataUser = nullptr;

    void Initiate();
    void RegisterEvents();
    // Every showing of the home screen: the switches as saved, the panel closed.
    void Reload();
    void Expand(std::function<void()> onCompleted = {});
    void Collapse(std::function<void()> onCompleted = {});
    // The back key: an open panel folds up as its gear would fold it.
    // False when it was already closed.
    bool CloseIfOpen();

    void OnToggle_Settings(bool isOn);
    void OnToggle_Vibration(bool isOn);
    void OnToggle_Music(bool isOn);
    void OnToggle_Sound(bool isOn);

private:
    void AnimateHeight(float height, std::function<void()> onCompleted);
    static void ShowOff(rt::UiImage* offImage, bool isOn);

    bool registered = false;
};

/*
 * Keeps two audio flags in step between the toggles, the audio manager and the saved user data.
 * Flipping a toggle changes its flag and the audio at once, while the user data is written in
 * OnHide. OnInit applies the saved flags to the audio, and OnShow reads them into the toggles
 * again.
 */
#include "game/ui/PopupSetting.h"

#include "game/data/DataManager.h"
#include "game/data/DataUser.h"
#include "game/foundation/UIManager.h"
#include "game/services/AudioManager.h"
#include "game/ui/PopupRate.h"

void PopupSetting::OnInit() {
    // Hidden without storing: the flags are not read yet, and storing them
    // now would overwrite the player's saved switches.
    PopupBase::OnHide();
    if (btnClose) btnClose->onClick().AddListener([] { UIManager::Instance()->HidePopup<PopupSetting>(); });
    if (togMusic)
        togMusic->onValueChanged().AddListener([this](bool isOn) {
            isMusicOn = isOn;
            AudioManager::Instance()->SetMusic(isMusicOn);
        });
    if (togSound)
        togSound->onValueChanged().AddListener([this](bool isOn) {
            isSoundOn = isOn;
            AudioManager::Instance()->SetSound(isSoundOn);
        });
    if (btnRate)
        btnRate->onClick().AddListener([] {
            UIManager::Instance()->HidePopup<PopupSetting>();
            UIManager::Instance()->ShowPopup<PopupRate>();
        });
    // The toggles are set without notifying, so the listeners above do not run and the audio
    // manager has to be told directly.
    ReadSwitches();
    AudioManager::Instance()->SetMusic(isMusicOn);
    AudioManager::Instance()->SetSound(isSoundOn);
}

void PopupSetting::OnShow() {
    PopupBase::OnShow();
    ReadSwitches();
}

void PopupSetting::OnHide() {
    PopupBase::OnHide();
    if (auto* user = DataManager::Instance()->GetData<DataUser>()) {
        user->SetMusic(isMusicOn);
        user->SetSound(isSoundOn);
    }
}

bool PopupSetting::OnBack() { return BackPresses(btnClose.get()); }

void PopupSetting::ReadSwitches() {
    // With no user data the flags keep their current values, which start as true.
    if (auto* user = DataManager::Instance()->GetData<DataUser>()) {
        isMusicOn = user->HasMusic();
        isSoundOn = user->HasSound();
    }
    if (togMusic) togMusic->SetIsOnWithoutNotify(isMusicOn);
    if (togSound) togSound->SetIsOnWithoutNotify(isSoundOn);
}

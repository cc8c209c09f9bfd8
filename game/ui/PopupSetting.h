#pragma once

#include "game/foundation/PopupBase.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

// Music and sound switches and the way to the rate popup. The switches act
// at once and are stored when the popup closes.
class PopupSetting : public PopupBase {
public:
    rt::Ref<rt::Toggle> togMusic;
    rt::Ref<rt::Toggle> togSound;
    rt::Ref<rt::Button> btnClose;
    rt::Ref<rt::Button> btnRate;
    bool isMusicOn = true;
    bool isSoundOn = true;

    void OnInit() override;
    // Reads the stored switches into the toggles again.
    void OnShow() override;
    // Stores the switches.
    void OnHide() override;
    // Visible: the key closes it.
    bool OnBack() override;

private:
    void ReadSwitches();
};

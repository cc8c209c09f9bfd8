#pragma once

#include "game/foundation/PopupBase.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"

// "Leave the game?" Both answers save every record first.
class PopupQuit : public PopupBase {
public:
    rt::Ref<rt::Button> btnYes;
    rt::Ref<rt::Button> btnNo;

    // Hidden; yes saves and asks the app to quit, no saves and closes.
    void OnInit() override;
    // Visible: the key means no.
    bool OnBack() override;

private:
    void OnClickYes();
    void OnClickNo();
};

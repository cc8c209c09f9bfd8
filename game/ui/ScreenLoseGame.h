#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/foundation/ScreenBase.h"

// A lost level: the run's coins, a revive for a video and the way back home.
class ScreenLoseGame : public ScreenBase {
public:
    rt::Ref<rt::Text> tmpCoin;
    rt::Ref<rt::Button> btnReviveByAds;
    rt::Ref<rt::Button> btnReset;

    // How long a revive offer stands alone before the way home shows too, in seconds of real time.
    static constexpr float kResetDelaySeconds = 3.0f;
    // The fade in before the controls take touches, in seconds of real time.
    static constexpr float kEntranceSeconds = 0.6f;

    void OnInit() override;
    void OnShow() override;
    // The back key turns the revive down, as the way home does.
    bool OnBack() override;
    void SetButtonRevive(bool value);
    // A revive was granted.
    void OnRevive();

private:
    void OnClickRevive();
    void OnClickReset();
};

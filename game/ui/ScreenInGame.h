#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Listeners.h"
#include "engine/core/Object.h"
#include "engine/routine/Routines.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/DataPlayer.h"
#include "game/foundation/ScreenBase.h"

#include <string_view>
#include <vector>

// The run HUD of an ordinary level: the level number, the progress along
// the road, the keys collected, the hold-and-drag hint of the tutorial and
// a control that gives the level up. That control and the back key pause
// the run and ask first; a level given up by a stray tap is a run lost.
class ScreenInGame : public ScreenBase {
public:
    static constexpr std::string_view UPDATE_TIME_METHOD = "UpdateTime";
    static constexpr float UPDATE_TIME_RATE = 0.01f;
    static constexpr float kBonusFontSize = 30.0f;
    static constexpr float kLevelFontSize = 70.0f;

    rt::Ref<rt::GameObject> holdDrag_GO;
    rt::Ref<rt::Button> btnReset;
    // "QUIT THE LEVEL?": quit ends the level, go on carries on with the run.
    rt::Ref<rt::CanvasGroup> groupQuit;
    rt::Ref<rt::Button> btnQuit, btnGoOn;
    rt::Ref<rt::CanvasGroup> groupProgress;
    rt::Ref<rt::Slider> sliderProgress;
    rt::Ref<rt::Text> tmpLevel;
    // One icon per key slot, in order.
    std::vector<rt::Ref<rt::GameObject>> keysList;

    void OnInit() override;
    void OnShow() override;
    void OnHide() override;
    // The question goes on with the run; otherwise the running level is paused and asked about.
    bool OnBack() override;

    void UpdateTime();
    void UpdateKeys(int value);
    void SetTutorial(bool value);
    void SetProgress(bool isActive);
    void AskQuit();
    void GoOn();
    void Quit();
    bool IsAsking() const;

protected:
    void Destroyed() override;

private:
    rt::Routine I_UpdateTime();

    rt::RoutineHandle updateTimeRoutine;
    rt::Ref<DataPlayer> dataPlayer;
    rt::ListenerId keyListener = 0;
};

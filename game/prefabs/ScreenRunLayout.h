#pragma once

class ScreenRun;

// The lane race HUD on a canvas of its own that survives scene loads: the
// loading card (goal, runner count-up, stage markers), the runner counter
// with the gems and the pause control, the quit question, the big
// countdown, the revive offer with its draining bar and its no, and the
// stage-complete card with one marker per stage and the gems paid. Built
// hidden.
class ScreenRunLayout {
public:
    // Over the game's screens and results, under the popups and the loading overlay.
    static constexpr int kSortOrder = 25;
    static constexpr int kStageMarkers = 7;
    static ScreenRun* Build();
};

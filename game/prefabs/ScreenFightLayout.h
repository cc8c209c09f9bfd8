#pragma once

class ScreenFight;
namespace rt {
class Transform;
}

// The fight HUD's layout: the player's bar (top left, heart) and the boss's
// (top right, fist), each with its red trailing bar behind the fill, and
// the tapping hand with its ripple over the lower half. Built hidden.
class ScreenFightLayout {
public:
    // Two bars, their icons and margins fit side by side on the narrowest
    // canvas (1080 wide) with a gap between them.
    static constexpr float kBarWidth = 360.0f;
    static ScreenFight* Build(rt::Transform& canvas);
};

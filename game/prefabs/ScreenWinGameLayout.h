#pragma once

class ScreenWinGame;
namespace rt {
class Transform;
}

// The win screen on its own canvas: title, crowd, factor and gold, the needle
// dial and the video offers, the collect control, the outfit progress and
// the flying coin; built hidden.
ScreenWinGame* BuildScreenWinGame(rt::Transform* parent = nullptr);

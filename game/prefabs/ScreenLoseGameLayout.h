#pragma once

class ScreenLoseGame;
namespace rt {
class Transform;
}

// The lose screen on its own canvas: the run's coins, the video revive and
// the way home; built hidden.
ScreenLoseGame* BuildScreenLoseGame(rt::Transform* parent = nullptr);

#pragma once

class ScreenInGame;
namespace rt {
class Transform;
}

// The run HUD on its own canvas: progress bar with the level badge, three
// key slots, the give-up control and the hold-and-drag hint; built hidden.
ScreenInGame* BuildScreenInGame(rt::Transform* parent = nullptr);

#pragma once

namespace rt {
class RenderBackend;
}

// What the game is made of before its first scene loads: the bootstrap, the
// data manager, the object pool with the game's table, audio, the ad and
// analytics services, the loading overlay, which starts loading
// "GameScene" at once, and the lane race HUD, which takes the player from
// that scene to the race and back. All of them survive scene loads.
class StartScene {
public:
    // `shaders` is the windowed renderer to warm up, or null when headless.
    static void Build(rt::RenderBackend* shaders);
};

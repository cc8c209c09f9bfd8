#pragma once

namespace rt {
class Scene;
class SceneManager;
}  // namespace rt

// "GameScene": the game manager, the sky, the camera rig, the map, the
// player's crowd, the boss fight, touch input, and the canvas with every
// screen and popup under the screen manager.
class GameScene {
public:
    static constexpr const char* kName = "GameScene";

    static void Register(rt::SceneManager& scenes);
    static void Build(rt::Scene& scene);
};

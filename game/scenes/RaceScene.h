#pragma once

namespace rt {
class Scene;
class SceneManager;
}  // namespace rt

// "Entity_Run": the lane race. A five-lane road full of obstacles, the
// lanes' start points, the player's runner and enough enemy runners for the
// largest stage, the camera following the player's runner, touch input and
// the race controller. The run screen it talks to survives from the game
// scene; nothing here survives the race.
class RaceScene {
public:
    static constexpr const char* kName = "Entity_Run";
    static constexpr int kLaneCount = 5;
    // Lanes are as far apart as the safe-lane look is wide; each reaches
    // half-way to the next, so they meet on the lines between them.
    static constexpr float kLaneSpacing = 8.33f;
    static constexpr float kLaneHalfWidth = 0.5f * kLaneSpacing;
    static constexpr float kRoadLength = 1600.0f;
    static constexpr float kFirstRow = 40.0f;
    static constexpr float kRowSpacing = 16.0f;
    static constexpr float kRunnerSpeed = 9.0f;

    static void Register(rt::SceneManager& scenes);
    static void Build(rt::Scene& scene);
};

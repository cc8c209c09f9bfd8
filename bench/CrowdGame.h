#pragma once

#include "engine/app/App.h"

#include <glm/vec2.hpp>

#include <filesystem>

class Player;

// The game as the app starts it, headless, with its saves in a folder of its
// own, on a shipped road where a crowd of any size can be set running: what
// the crowd benchmarks (bench_crowd, and crowd_frames in a browser's engine)
// time their frames on.
class CrowdGame {
public:
    CrowdGame();
    ~CrowdGame();
    CrowdGame(const CrowdGame&) = delete;
    CrowdGame& operator=(const CrowdGame&) = delete;

    rt::App& app() { return app_; }
    Player& crowd();

    // Loads the level, presses play as the home screen does, adds members
    // in rows behind the leader until the crowd has `members`, and holds the finger.
    void StartRun(int members);
    // The crowd back to `members`: the lost ones come back in rows behind the
    // rearmost member, and those beyond it (grey runners that joined) leave
    // quietly, so that every frame runs with the crowd the case names.
    void KeepCrowd(int members);
    bool RunOver() const;

    // The finger's position for a drag of `across` (−1 to 1) of the screen's width.
    static glm::vec2 Finger(float across);

private:
    static bool Ready();

    std::filesystem::path saves_;
    rt::App app_;
};

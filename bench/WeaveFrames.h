#pragma once

#include "CrowdGame.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/runner/Player.h"

#include <cmath>

// What a crowd case ran with: the mean number of members alive at the end of
// its frames, and how many runs of the road they took.
struct CrowdTally {
    double alive = 0.0;
    int runs = 0;
};

// The crowd benchmarks' frames: a crowd of `members` running with the finger
// weaving slowly across the road, as a player steers round obstacles; `draw`
// runs after every frame. What keeps the case what it names (the run started
// over at the merge line, the crowd brought back to its size after a frame)
// happens with the timing paused. `timing` says whether another frame is
// wanted (Next) and is paused and resumed around that upkeep: Google
// Benchmark's state in bench_crowd, a stopwatch in crowd_frames.
template <typename Timing, typename Draw>
CrowdTally WeaveFrames(CrowdGame& game, int members, Timing& timing, Draw draw) {
    game.StartRun(members);
    float phase = 0.0f;
    double alive = 0.0;
    long frames = 0;
    CrowdTally tally;
    tally.runs = 1;
    while (timing.Next()) {
        if (game.RunOver()) {
            timing.Pause();
            game.StartRun(members);
            ++tally.runs;
            timing.Resume();
        }
        phase += rt::Time::unscaledDeltaTime() * 0.8f;
        rt::Input::PointerMove(CrowdGame::Finger(std::sin(phase)));
        game.app().Step();
        draw();
        const int afterFrame = static_cast<int>(game.crowd().entitiesList.size());
        alive += afterFrame;
        ++frames;
        if (afterFrame != members) {
            timing.Pause();
            game.KeepCrowd(members);
            timing.Resume();
        }
    }
    tally.alive = alive / static_cast<double>(frames ? frames : 1);
    return tally;
}

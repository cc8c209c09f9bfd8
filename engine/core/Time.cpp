#include "engine/core/Time.h"

#include <algorithm>

namespace rt {

void Time::Reset() {
    delta_ = unscaledDelta_ = 0.0f;
    time_ = unscaledTime_ = 0.0;
    timeScale_ = 1.0f;
    frameCount_ = 0;
    accumulator_ = 0.0;
    targetFrameRate_ = 60;
    vSyncCount_ = 1;
    inPhysicsStep_ = false;
}

int Time::BeginFrame(float realSeconds) {
    unscaledDelta_ = std::max(realSeconds, 0.0f);
    unscaledTime_ += unscaledDelta_;
    delta_ = unscaledDelta_ * timeScale_;
    time_ += delta_;
    // A hitch is caught up by at most kMaxCatchUp of game time, so a long
    // frame never spirals into ever more physics steps.
    accumulator_ += std::min(delta_, kMaxCatchUp);
    // A tiny epsilon keeps 50 steps per second exact despite float drift.
    const double step = kFixedDeltaTime;
    int steps = 0;
    while (accumulator_ + 1e-7 >= step) {
        accumulator_ -= step;
        ++steps;
    }
    if (accumulator_ < 0.0) accumulator_ = 0.0;
    return steps;
}

}  // namespace rt

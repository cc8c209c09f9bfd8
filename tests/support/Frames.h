#pragma once

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace rt::test {

// Frames driven by hand, in the app's order, for the tests of an engine
// module that links nothing above it: the clocks, then per fixed step the
// physics-step hooks, the frame hooks, the after-frame hooks and the
// deferred destroys. A module's own passes join through the hooks below.
class Frames {
public:
    // The app's fixed headless frame.
    static constexpr float kFrameStep = 1.0f / 60.0f;

    Frames() = default;
    virtual ~Frames() = default;
    Frames(const Frames&) = delete;
    Frames& operator=(const Frames&) = delete;

    void Step(float realSeconds = kFrameStep) {
        Lifecycle& lifecycle = runtime.lifecycle();
        for (int i = 0, steps = Time::BeginFrame(realSeconds); i < steps; ++i) {
            lifecycle.RunPhysicsStep();
            AfterPhysicsStep();
        }
        lifecycle.RunFrame();
        AfterFrameHooks();
        lifecycle.RunAfterFrame();
        AtEndOfFrame();
        lifecycle.FlushDestroyed();
        Time::EndFrame();
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) Step();
    }

    Runtime runtime;

protected:
    virtual void AfterPhysicsStep() {}
    virtual void AfterFrameHooks() {}
    virtual void AtEndOfFrame() {}
};

}  // namespace rt::test

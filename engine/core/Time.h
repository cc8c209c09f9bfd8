#pragma once

namespace rt {

// The clocks of the game. Game time is scaled by the time scale (0 stops it
// and the physics); real ("unscaled") time always runs. The frame loop is the
// only writer; everything else reads.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaxCatchUp = 0.25f;

    // Inside a physics step this is the fixed step, as physics code expects.
    static float deltaTime() { return inPhysicsStep_ ? kFixedDeltaTime : delta_; }
    static float unscaledDeltaTime() { return unscaledDelta_; }
    static double time() { return time_; }
    static double unscaledTime() { return unscaledTime_; }
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    static long frameCount() { return frameCount_; }

    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    static int vSyncCount() { return vSyncCount_; }
    static void SetVSyncCount(int count) { vSyncCount_ = count; }

    // Frame loop side.
    static void Reset();
    // Starts a frame of `realSeconds`; returns how many physics steps it owes.
    static int BeginFrame(float realSeconds);
    static void EndFrame() { ++frameCount_; }
    static void SetInPhysicsStep(bool inside) { inPhysicsStep_ = inside; }
    // How far game time is into the next physics step (0..1): what drawing
    // interpolates dynamic bodies by.
    static float fixedStepAlpha() { return static_cast<float>(accumulator_ / kFixedDeltaTime); }

private:
    static inline float delta_ = 0.0f;
    static inline float unscaledDelta_ = 0.0f;
    static inline double time_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline float timeScale_ = 1.0f;
    static inline long frameCount_ = 0;
    static inline double accumulator_ = 0.0;
    static inline int targetFrameRate_ = 60;
    static inline int vSyncCount_ = 1;
    static inline bool inPhysicsStep_ = false;
};

}  // namespace rt

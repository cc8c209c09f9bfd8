#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <functional>
#include <span>

namespace rt {

namespace detail {
struct TweenRecord;
}

// How a looping tween begins each new loop: from the start again, by
// turning back, or by carrying on from where the last loop ended.
enum class LoopType { Restart, Yoyo, Incremental };

// How a rotation tween gets to its end rotation:
//   Fast           the shortest way there;
//   FastBeyond360  through the Euler angles as given, so (360, 0, 0) is a full turn;
//   WorldAxisAdd   adds the angles about the parent's axes;
//   LocalAxisAdd   adds the angles about the object's own axes.
enum class RotateMode { Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd };

// A weak, generational handle to one tween (a default one names none). A
// handle to a tween that has finished or been killed goes stale: every call
// on it is ignored and IsActive() answers false; it never dangles.
//
// A new tween plays at once, in game time, with the default ease, one loop,
// and is killed when it completes. The builders read the start value when
// the tween starts (after its delay), so chained and delayed tweens pick up
// where the previous one left off. A tween bound to an object (the transform
// it moves, or the target given to SetTarget) dies silently with it.
//
//   rt::Tween::Move(transform, target, 0.5f).SetEase(rt::Ease::OutBack).SetDelay(0.1f).OnComplete([] {...});
class Tween {
public:
    Tween() = default;

    // Transform moves (world or local space; single-axis ones leave the other axes free).
    static Tween Move(Transform* transform, const glm::vec3& to, float duration);
    static Tween MoveX(Transform* transform, float to, float duration);
    static Tween MoveY(Transform* transform, float to, float duration);
    static Tween MoveZ(Transform* transform, float to, float duration);
    static Tween LocalMove(Transform* transform, const glm::vec3& to, float duration);
    static Tween LocalMoveX(Transform* transform, float to, float duration);
    static Tween LocalMoveY(Transform* transform, float to, float duration);
    static Tween LocalMoveZ(Transform* transform, float to, float duration);

    // Rotations, by Euler angles in degrees or by quaternion.
    static Tween Rotate(Transform* transform, const glm::vec3& eulerDegrees, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween Rotate(Transform* transform, const glm::quat& to, float duration);
    static Tween LocalRotate(Transform* transform, const glm::vec3& eulerDegrees, float duration,
                             RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform* transform, const glm::quat& to, float duration);

    // Local scale.
    static Tween Scale(Transform* transform, const glm::vec3& to, float duration);
    static Tween Scale(Transform* transform, float uniform, float duration);
    static Tween ScaleX(Transform* transform, float to, float duration);
    static Tween ScaleY(Transform* transform, float to, float duration);
    static Tween ScaleZ(Transform* transform, float to, float duration);

    // Jumps to `to` in `jumps` hops, each rising `power` above the straight
    // line; the ease shapes the whole run, the hops follow it.
    static Tween Jump(Transform* transform, const glm::vec3& to, float power, int jumps, float duration);
    static Tween LocalJump(Transform* transform, const glm::vec3& to, float power, int jumps, float duration);

    // Straight segments from where the object is through every waypoint, at
    // an even speed; `faceAlongPath` turns the object to look along its way.
    static Tween Path(Transform* transform, std::span<const glm::vec3> waypoints, float duration,
                      bool faceAlongPath = false);
    static Tween LocalPath(Transform* transform, std::span<const glm::vec3> waypoints, float duration,
                           bool faceAlongPath = false);

    // A kick of `punch` that swings back and forth `vibrato` times a second,
    // overshooting the rest value by `elasticity` (0..1) of the swing, and
    // ends exactly at rest. Position punches are local.
    static Tween PunchPosition(Transform* transform, const glm::vec3& punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    static Tween PunchScale(Transform* transform, const glm::vec3& punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    static Tween PunchRotation(Transform* transform, const glm::vec3& punchDegrees, float duration,
                               int vibrato = 10, float elasticity = 1.0f);

    // Random jolts of up to `strength` per axis, `vibrato` a second, each
    // turning away from the last by at most `randomness` degrees; with
    // `fadeOut` they die down. Ends exactly at rest. Position shakes are local.
    static Tween ShakePosition(Transform* transform, float duration, const glm::vec3& strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeRotation(Transform* transform, float duration, const glm::vec3& strengthDegrees,
                               int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);

    // Any value through a getter and a setter (opacity, colour, field of
    // view, anchored position, fill amount, ...). Give the widget as the
    // target (SetTarget) so that the tween dies with it and Tweens::Kill finds it.
    static Tween To(std::function<float()> getter, std::function<void(const float&)> setter, float to,
                    float duration);
    static Tween To(std::function<glm::vec2()> getter, std::function<void(const glm::vec2&)> setter,
                    const glm::vec2& to, float duration);
    static Tween To(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter,
                    const glm::vec3& to, float duration);
    static Tween To(std::function<glm::vec4()> getter, std::function<void(const glm::vec4&)> setter,
                    const glm::vec4& to, float duration);
    static Tween To(std::function<glm::quat()> getter, std::function<void(const glm::quat&)> setter,
                    const glm::quat& to, float duration);
    // A plain number from `from` to `to`, handed to `onValue` on every update.
    static Tween Value(float from, float to, float duration, std::function<void(const float&)> onValue);

    // Settings; call them before the tween starts (the builders' frame).
    Tween& SetEase(Ease ease, float param = 0.0f);
    Tween& SetDelay(float seconds);
    // `loops` = -1 repeats forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Real time ignores the time scale (and goes on while it is 0).
    Tween& SetRealTime(bool realTime = true);
    // Kept alive and paused at the end instead of killed, so it can be replayed.
    Tween& SetAutoKill(bool autoKill);
    Tween& SetTarget(Object* target);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // The duration given is a speed (units, or degrees, per second).
    Tween& SetSpeedBased(bool speedBased = true);
    // Starts from this value instead of the current one.
    Tween& From(float value);
    Tween& From(const glm::vec2& value);
    Tween& From(const glm::vec3& value);
    Tween& From(const glm::vec4& value);

    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    // Control.
    void Play();
    void Pause();
    void PlayForward();
    void PlayBackwards();
    void Restart(bool includeDelay = true);
    // Back to the start, paused.
    void Rewind();
    // Jumps to `seconds` into the whole run (all loops, without the delay).
    void Goto(float seconds, bool andPlay = false);
    // Jumps to the end, calls on-complete and (if auto-kill) kills it.
    void Complete();
    void Kill(bool complete = false);

    bool IsActive() const;
    bool IsPlaying() const;
    // Seconds played of the whole run; the run's length (infinite loops: one loop).
    float Elapsed() const;
    float Duration(bool includeLoops = true) const;

    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween&) const = default;

protected:
    friend class Tweens;
    Tween(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}
    // A fresh record from the pool, with this handle naming it.
    static detail::TweenRecord& Create(Tween& handle);
    // The live record, or null when stale or owned by a sequence (parts
    // are driven by their sequence only).
    detail::TweenRecord* Controllable() const;
    // The live record, or null when stale.
    detail::TweenRecord* Resolve() const;


    std::uint32_t index_ = 0;  // slot + 1; 0 names none
    std::uint32_t generation_ = 0;

private:
    static Tween AxisTween(Transform* transform, int space, int axis, float to, float duration);
    static Tween RotateTween(Transform* transform, bool local, const glm::vec3& euler, float duration,
                             RotateMode mode);
    static Tween JumpTween(Transform* transform, bool local, const glm::vec3& to, float power, int jumps,
                           float duration);
    static Tween PathTween(Transform* transform, bool local, std::span<const glm::vec3> waypoints, float duration,
                           bool faceAlongPath);
    static Tween KeyframeTween(Transform* transform, int property, const glm::vec3& strength, float duration,
                               int vibrato, bool shake);
    template <typename T>
    static Tween AccessorTween(std::function<T()> getter, std::function<void(const T&)> setter,
                               const glm::vec4& to, float duration);
};

}  // namespace rt

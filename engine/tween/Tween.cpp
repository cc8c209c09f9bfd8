/*
 * Builds tweens and lets callers adjust, steer and query them through small handles. Each builder
 * takes a record from Tweens, fills in what changes, how and towards which end value, and returns
 * a handle to it. Later calls look the record up again through the handle, so one that finds no
 * record is inert: settings and controls do nothing, queries give false or 0. Settings also reach
 * a tween that is part of a sequence, while controls act only on a tween that stands alone.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/Tweens.h"

namespace rt {

namespace {

using detail::TweenMotion;
using detail::TweenProperty;

// Fills in what the transform builders share and binds the transform as the tween's target. The
// end value is left to the builder, because its layout depends on the motion.
void OnTransform(detail::TweenRecord& r, Transform* transform, TweenProperty property, TweenMotion motion, float duration) {
    r.property = property;
    r.motion = motion;
    r.duration = duration;
    r.transform = transform;
    Tweens::Bind(r, transform, true);
}

// Counterpart of OnTransform for values reached through functions. It binds no target, so such a
// tween has none until SetTarget is called. Quaternions use Slerp; floats and vectors use Lerp.
template <typename T>
void OnAccessor(detail::TweenRecord& r, std::function<T()> getter, std::function<void(const T&)> setter, float duration) {
    r.property = TweenProperty::Custom;
    r.motion = std::is_same_v<T, glm::quat> ? TweenMotion::Slerp : TweenMotion::Lerp;
    r.duration = duration;
    r.custom = detail::Accessor<T>{std::move(getter), std::move(setter)};
}

}  // namespace

// Acquire hands back the handle and, through its argument, the record. The reference is for the
// builder's own use while it fills the record in; later access goes through the handle.
detail::TweenRecord& Tween::Create(Tween& handle) {
    detail::TweenRecord* record = nullptr;
    handle = Tweens::Get().Acquire(record);
    return *record;
}

// Exists is asked first so that a handle used while there is no Tweens does not call Get().
detail::TweenRecord* Tween::Resolve() const { return Tweens::Exists() ? Tweens::Get().Find(*this) : nullptr; }

// A part of a sequence has a parent and gives null here, which is why Play, Pause, Kill and the
// other controls ignore it: moving one part by itself would put it out of step with the sequence's
// timeline.
detail::TweenRecord* Tween::Controllable() const {
    detail::TweenRecord* r = Resolve();
    return r && r->parent == detail::kNoSlot ? r : nullptr;
}

// --- Builders -------------------------------------------------------------

Tween Tween::Move(Transform* transform, const glm::vec3& to, float duration) {
    Tween h;
    detail::TweenRecord& r = Create(h);
    OnTransform(r, transform, TweenProperty::Position, TweenMotion::Lerp, duration);
    // End values of every width share one vec4, with zeros in the components a tween does not use.
    r.to = glm::vec4(to, 0.0f);
    return h;
}

Tween Tween::LocalMove(Transform* transform, const glm::vec3& to, float duration) {
    Tween h;
    detail::TweenRecord& r = Create(h);
    OnTransform(r, transform, TweenProperty::LocalPosition, TweenMotion::Lerp, duration);
    r.to = glm::vec4(to, 0.0f);
    return h;
}

Tween Tween::MoveX(Transform* t, float to, float duration) { return AxisTween(t, 0, 0, to, duration); }
Tween Tween::MoveY(Transform* t, float to, float duration) { return AxisTween(t, 0, 1, to, duration); }
Tween Tween::MoveZ(Transform* t, float to, float duration) { return AxisTween(t, 0, 2, to, duration); }
Tween Tween::LocalMoveX(Transform* t, float to, float duration) { return AxisTween(t, 1, 0, to, duration); }
Tween Tween::LocalMoveY(Transform* t, float to, float duration) { return AxisTween(t, 1, 1, to, duration); }
Tween Tween::LocalMoveZ(Transform* t, float to, float duration) { return AxisTween(t, 1, 2, to, duration); }
Tween Tween::ScaleX(Transform* t, float to, float duration) { return AxisTween(t, 2, 0, to, duration); }
Tween Tween::ScaleY(Transform* t, float to, float duration) { return AxisTween(t, 2, 1, to, duration); }
Tween Tween::ScaleZ(Transform* t, float to, float duration) { return AxisTween(t, 2, 2, to, duration); }

// `space` picks world position (0), local position (1) or local scale (2), and `axis` picks x, y
// or z; both index from 0 to 2. The end value goes in to.x whatever the axis: MoveZ(t, 5, 1)
// stores PositionAxis, axis 2 and to = (5, 0, 0, 0).
Tween Tween::AxisTween(Transform* transform, int space, int axis, float to, float duration) {
    static constexpr TweenProperty kProperties[] = {TweenProperty::PositionAxis, TweenProperty::LocalPositionAxis,
                                                    TweenProperty::LocalScaleAxis};
    Tween h;
    detail::TweenRecord& r = Create(h);
    OnTransform(r, transform, kProperties[space], TweenMotion::Lerp, duration);
    r.axis = axis;
    r.to = glm::vec4(to, 0.0f, 0.0f, 0.0f);
    return h;
}

// What `to` holds depends on the mode: a quaternion for Fast, plain Euler angles for the others. A
// quaternion keeps only the final orientation, so whole turns are lost, while the angles kept by
// FastBeyond360 can still describe several turns.
Tween Tween::RotateTween(Transform* transform, bool local, const glm::vec3& euler, float duration, RotateMode mode) {
    Tween h;
    detail::TweenRecord& r = Create(h);
    const TweenProperty property = local ? TweenProperty::LocalRotation : TweenProperty::Rotation;
    switch (mode) {
        case RotateMode::Fast:
            OnTransform(r, transform, property, TweenMotion::Slerp, duration);
            {
                const glm::quat q = rotation::FromEuler(euler);
                // Written out by component because glm's quaternion constructor takes w first. The
                // other quaternion builders store x, y, z, w too, and whatever reads `to` has to
                // use the same order.
                r.to = {q.x, q.y, q.z, q.w};
            }
            break;
        case RotateMode::FastBeyond360:
            OnTransform(r, transform, property, TweenMotion::Euler, duration);
            r.to = glm::vec4(euler, 0.0f);
            break;
        case RotateMode::WorldAxisAdd:
        case RotateMode::LocalAxisAdd:
            OnTransform(r, transform, property, TweenMotion::AxisAdd, duration);
            r.to = glm::vec4(euler, 0.0f);
            // Both add modes share one motion and differ only in this flag. Whether the world or
            // the local rotation is animated is a separate choice, made by `local`.
            r.worldAxes = mode == RotateMode::WorldAxisAdd;
            break;
    }
    return h;
}

Tween Tween::Rotate(Transform* transform, const glm::vec3& euler, float duration, RotateMode mode) {
    return RotateTween(transform, false, euler, duration, mode);
}

Tween Tween::LocalRotate(Transform* transform, const glm::vec3& euler, float duration, RotateMode mode) {
    return RotateTween(transform, true, euler, duration, mode);
}

// Takes no RotateMode: a quaternion cannot express extra turns, so Slerp is the only motion
// offered.
Tween Tween::Rotate(Transform* transform, const glm::quat& to, float duration) {
    Tween h;
    detail::TweenRecord& r = Create(h);
    OnTransform(r, transform, TweenProperty::Rotation, TweenMotion::Slerp, duration);
    r.to = {to.x, to.y, to.z, to.w};
    return h;
}

Tween Tween::LocalRotate(Transform* transform, const glm::quat& to, float duration) {
    Tween h;
    detail::TweenRecord& r = Create(h);
    OnTransform(r, transform, TweenProperty::LocalRotation, TweenMotion::Slerp, duration);
    r.to = {to.x, to.y, to.z, to.w};
    return h;
}

Tween Tween::Scale(Transform* transform, const glm::vec3& to, float duration) {
    Tween h;
    detail::TweenRecord& r = Create(h);
    OnTransform(r, transform, TweenProperty::LocalScale, TweenMotion::Lerp, duration);
    r.to = glm::vec4(to, 0.0f);
    return h;
}

Tween Tween::Scale(Transform* transform, float uniform, float duration) {
    return Scale(transform, glm::vec3(uniform), duration);
}

Tween Tween::JumpTween(Transform* transform, bool local, const glm::vec3& to, float power, int jumps,
                       float duration) {
    Tween h;
    detail::TweenRecord& r = Create(h);
    OnTransform(r, transform, local ? TweenProperty::LocalPosition : TweenProperty::Position, TweenMotion::Jump,
                duration);
    r.to = glm::vec4(to, 0.0f);
    r.jumpPower = power;
    // A count of 0 or below becomes 1, so the record always holds at least one jump.
    r.jumps = std::max(jumps, 1);
    return h;
}

Tween Tween::Jump(Transform* transform, const glm::vec3& to, float power, int jumps, float duration) {
    return JumpTween(transform, false, to, power, jumps, duration);
}

Tween Tween::LocalJump(Transform* transform, const glm::vec3& to, float power, int jumps, float duration) {
    return JumpTween(transform, true, to, power, jumps, duration);
}

Tween Tween::PathTween(Transform* transform, bool local, std::span<const glm::vec3> waypoints, float duration,
                       bool faceAlongPath) {
    Tween h;
    detail::TweenRecord& r = Create(h);
    OnTransform(r, transform, local ? TweenProperty::LocalPosition : TweenProperty::Position, TweenMotion::Path,
                duration);
    // The first point is where the object stands when the tween starts.
    r.points.push_back(glm::vec3(0.0f));
    // The waypoints are copied, so the span need only last for this call. Three waypoints give
    // four points, the placeholder at index 0 included. `to` is not set here; the route lives in
    // `points` alone.
    r.points.insert(r.points.end(), waypoints.begin(), waypoints.end());
    r.faceAlongPath = faceAlongPath;
    return h;
}

Tween Tween::Path(Transform* transform, std::span<const glm::vec3> waypoints, float duration, bool faceAlongPath) {
    return PathTween(transform, false, waypoints, duration, faceAlongPath);
}

Tween Tween::LocalPath(Transform* transform, std::span<const glm::vec3> waypoints, float duration,
                       bool faceAlongPath) {
    return PathTween(transform, true, waypoints, duration, faceAlongPath);
}

// Shared by punches and shakes. `property` is 0 for local position, 1 for local scale and 2 for
// local rotation. No keys are computed here, only their inputs stored; the caller then adds
// elasticity for a punch, or randomness and fadeOut for a shake.
Tween Tween::KeyframeTween(Transform* transform, int property, const glm::vec3& strength, float duration,
                           int vibrato, bool shake) {
    static constexpr TweenProperty kProperties[] = {TweenProperty::LocalPosition, TweenProperty::LocalScale,
                                                    TweenProperty::LocalRotation};
    Tween h;
    detail::TweenRecord& r = Create(h);
    OnTransform(r, transform, kProperties[property], TweenMotion::Keyframes, duration);
    r.rotationKeys = kProperties[property] == TweenProperty::LocalRotation;
    r.strength = strength;
    r.vibrato = vibrato;
    r.shake = shake;
    return h;
}

Tween Tween::PunchPosition(Transform* t, const glm::vec3& punch, float duration, int vibrato, float elasticity) {
    Tween h = KeyframeTween(t, 0, punch, duration, vibrato, false);
    // Resolve is used without a null check because the tween was created on the line above and
    // nothing has run since that could end it.
    h.Resolve()->elasticity = elasticity;
    return h;
}

Tween Tween::PunchScale(Transform* t, const glm::vec3& punch, float duration, int vibrato, float elasticity) {
    Tween h = KeyframeTween(t, 1, punch, duration, vibrato, false);
    h.Resolve()->elasticity = elasticity;
    return h;
}

Tween Tween::PunchRotation(Transform* t, const glm::vec3& punch, float duration, int vibrato, float elasticity) {
    Tween h = KeyframeTween(t, 2, punch, duration, vibrato, false);
    h.Resolve()->elasticity = elasticity;
    return h;
}

// Shakes take the duration before the strength, KeyframeTween the other way round, so the two
// change places in the call.
Tween Tween::ShakePosition(Transform* t, float duration, const glm::vec3& strength, int vibrato, float randomness,
                           bool fadeOut) {
    Tween h = KeyframeTween(t, 0, strength, duration, vibrato, true);
    h.Resolve()->randomness = randomness;
    h.Resolve()->fadeOut = fadeOut;
    return h;
}

Tween Tween::ShakeRotation(Transform* t, float duration, const glm::vec3& strength, int vibrato, float randomness,
                           bool fadeOut) {
    Tween h = KeyframeTween(t, 2, strength, duration, vibrato, true);
    h.Resolve()->randomness = randomness;
    h.Resolve()->fadeOut = fadeOut;
    return h;
}

// The end value arrives already widened to a vec4, so T matters only for the accessor pair and the
// choice between Lerp and Slerp.
template <typename T>
Tween Tween::AccessorTween(std::function<T()> getter, std::function<void(const T&)> setter, const glm::vec4& to,
                           float duration) {
    Tween h;
    detail::TweenRecord& r = Create(h);
    OnAccessor<T>(r, std::move(getter), std::move(setter), duration);
    r.to = to;
    return h;
}

Tween Tween::To(std::function<float()> getter, std::function<void(const float&)> setter, float to, float duration) {
    return AccessorTween<float>(std::move(getter), std::move(setter), glm::vec4(to, 0.0f, 0.0f, 0.0f), duration);
}

Tween Tween::To(std::function<glm::vec2()> getter, std::function<void(const glm::vec2&)> setter,
                const glm::vec2& to, float duration) {
    return AccessorTween<glm::vec2>(std::move(getter), std::move(setter), glm::vec4(to, 0.0f, 0.0f), duration);
}

Tween Tween::To(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter,
                const glm::vec3& to, float duration) {
    return AccessorTween<glm::vec3>(std::move(getter), std::move(setter), glm::vec4(to, 0.0f), duration);
}

Tween Tween::To(std::function<glm::vec4()> getter, std::function<void(const glm::vec4&)> setter,
                const glm::vec4& to, float duration) {
    return AccessorTween<glm::vec4>(std::move(getter), std::move(setter), to, duration);
}

Tween Tween::To(std::function<glm::quat()> getter, std::function<void(const glm::quat&)> setter,
                const glm::quat& to, float duration) {
    return AccessorTween<glm::quat>(std::move(getter), std::move(setter), glm::vec4(to.x, to.y, to.z, to.w),
                                    duration);
}

Tween Tween::Value(float from, float to, float duration, std::function<void(const float&)> onValue) {
    // There is no getter to read a start value from, so From must supply it. The template argument
    // has to be spelled out, as T cannot be deduced from nullptr.
    Tween h = AccessorTween<float>(nullptr, std::move(onValue), glm::vec4(to, 0.0f, 0.0f, 0.0f), duration);
    h.From(from);
    return h;
}

// --- Settings -------------------------------------------------------------

Tween& Tween::SetEase(Ease ease, float param) {
    if (auto* r = Resolve()) {
        r->ease = ease;
        r->easeParam = param;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto* r = Resolve()) r->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* r = Resolve()) {
        // Any negative count is stored as -1, meaning endless, and 0 becomes 1: -5 gives -1, 0
        // gives 1, 3 gives 3. Duration relies on this when it tests for loops above 0.
        r->loops = loops < 0 ? -1 : std::max(loops, 1);
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
    if (auto* r = Resolve()) r->realTime = realTime;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (auto* r = Resolve()) r->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    // The flag is false for null, so that having no target is told apart from being bound to one.
    if (auto* r = Resolve()) Tweens::Bind(*r, target, target != nullptr);
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    // Only a flag is set and `to` keeps the value the builder stored, so it makes no difference
    // whether this comes before or after From.
    if (auto* r = Resolve()) r->relative = relative;
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    if (auto* r = Resolve()) r->speedBased = speedBased;
    return *this;
}

Tween& Tween::From(float value) { return From(glm::vec4(value, 0.0f, 0.0f, 0.0f)); }
Tween& Tween::From(const glm::vec2& value) { return From(glm::vec4(value, 0.0f, 0.0f)); }
Tween& Tween::From(const glm::vec3& value) { return From(glm::vec4(value, 0.0f)); }

// The value must be laid out like the tween's `to`: for MoveY the start goes in x, which is what
// the float overload does. fromSet is kept apart from the value so that zero can be a real start.
Tween& Tween::From(const glm::vec4& value) {
    if (auto* r = Resolve()) {
        r->from = value;
        r->fromSet = true;
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    // There is one slot per event, so a second call replaces the earlier callback rather than
    // adding to it. The same holds for OnUpdate and OnComplete.
    if (auto* r = Resolve()) r->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto* r = Resolve()) r->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* r = Resolve()) r->onComplete = std::move(callback);
    return *this;
}

// --- Control --------------------------------------------------------------

void Tween::Play() {
    // The direction is left alone, so a tween paused while playing backwards resumes backwards.
    if (auto* r = Controllable()) r->playing = true;
}

void Tween::Pause() {
    if (auto* r = Controllable()) r->playing = false;
}

void Tween::PlayForward() {
    // Only direction and play state change here, not the position: a tween 0.4 seconds in goes on
    // from there. PlayBackwards works the same way.
    if (auto* r = Controllable()) {
        r->backwards = false;
        r->playing = true;
    }
}

void Tween::PlayBackwards() {
    if (auto* r = Controllable()) {
        r->backwards = true;
        r->playing = true;
    }
}

void Tween::Restart(bool includeDelay) {
    if (auto* r = Controllable()) {
        // Puts the start values back; a tween that has not started has changed nothing yet.
        // Handles number slots from 1 and Tweens from 0, hence the - 1 here and in the other
        // controls.
        if (r->started) Tweens::Get().Render(index_ - 1, 0.0);
        // Rendering can run the caller's own functions, and those may kill this tween. The handle
        // is checked again before anything more is written to the record.
        if (!IsActive()) return;
        // Skipping the delay means marking it as already served: with a delay of 0.5, an elapsed
        // 0.5 leaves nothing to wait for, while 0 waits it out again.
        r->delayElapsed = includeDelay ? 0.0f : r->delay;
        r->backwards = false;
        r->playing = true;
    }
}

// Like Restart, but it ends paused, and the whole delay is ahead again for the next Play.
void Tween::Rewind() {
    if (auto* r = Controllable()) {
        if (r->started) Tweens::Get().Render(index_ - 1, 0.0);
        if (!IsActive()) return;
        r->delayElapsed = 0.0f;
        r->backwards = false;
        r->playing = false;
    }
}

void Tween::Goto(float seconds, bool andPlay) {
    if (Controllable()) Tweens::Get().GotoNow(index_ - 1, seconds, andPlay);
}

void Tween::Complete() {
    if (Controllable()) Tweens::Get().CompleteNow(index_ - 1);
}

void Tween::Kill(bool complete) {
    if (!Controllable()) return;
    if (complete) Tweens::Get().CompleteNow(index_ - 1);
    // Completing may already have ended the tween, for example through its own callback. The check
    // keeps the slot from being released a second time.
    if (IsActive()) Tweens::Get().Release(index_ - 1);
}

bool Tween::IsActive() const { return Resolve() != nullptr; }

bool Tween::IsPlaying() const {
    const auto* r = Resolve();
    // Reports the play flag alone, so it is true straight after Restart even with a delay still to
    // wait out.
    return r && r->playing;
}

float Tween::Elapsed() const {
    const auto* r = Resolve();
    // A handle without a record also gives 0, the same as a tween at its start; IsActive tells
    // them apart.
    return r ? static_cast<float>(r->position) : 0.0f;
}

float Tween::Duration(bool includeLoops) const {
    const auto* r = Resolve();
    if (!r) return 0.0f;
    // Two seconds with three loops gives 6, or 2 without includeLoops. An endless tween has no
    // total, so it reports the length of one loop. The delay is not counted.
    return includeLoops && r->loops > 0 ? r->duration * static_cast<float>(r->loops) : r->duration;
}

}  // namespace rt

/*
 * Runs pooled tweens and sequences from one per-frame update. Each pass steps the top-level
 * tweens: a step uses up the delay, captures the start value on first run, turns elapsed time into
 * a loop and eased progress, and writes the result to a transform or a setter. Sequences drive
 * their own parts along a timeline instead. Callbacks may kill or start tweens at almost any
 * point, so code rechecks slot and generation after running them. Killed records are only marked,
 * then reset and reused by the sweep that ends the pass. One instance must exist before the static
 * calls are used.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace rt {

namespace {

using detail::TweenMotion;
using detail::TweenProperty;
using Record = detail::TweenRecord;

// A punch or shake needs about vibrato times duration keys: at 10 a second, 3 seconds takes 30,
// which still fits without growing.
constexpr std::size_t kReservedPoints = 32;
constexpr std::size_t kReservedParts = 8;

// Unused components stay 0, so distances come out right for any kind.
glm::vec4 Scalar(float v) { return {v, 0.0f, 0.0f, 0.0f}; }
// The quaternion constructor takes w first while the vec4 keeps it last, so these two helpers must
// stay exact mirrors of each other.
glm::quat AsQuat(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }
glm::vec4 AsVec4(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }

bool IsRotation(const Record& r) {
    return r.property == TweenProperty::Rotation || r.property == TweenProperty::LocalRotation;
}

// The Custom branch needs the quaternion accessor to be the one held, as std::get throws on any
// other. Without a getter the rotation reads as identity.
glm::quat ReadRotation(const Record& r) {
    if (r.property == TweenProperty::Custom) {
        const auto& access = std::get<detail::Accessor<glm::quat>>(r.custom);
        return access.get ? access.get() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    return r.property == TweenProperty::Rotation ? r.transform->rotation() : r.transform->localRotation();
}

void WriteRotation(Record& r, const glm::quat& q) {
    switch (r.property) {
        case TweenProperty::Rotation: r.transform->SetRotation(q); break;
        case TweenProperty::LocalRotation: r.transform->SetLocalRotation(q); break;
        case TweenProperty::Custom: std::get<detail::Accessor<glm::quat>>(r.custom).set(q); break;
        default: break;
    }
}

// The current value of the property, as the motion keeps it.
glm::vec4 Read(const Record& r) {
    // Rotations leave early because their form depends on the motion: angles for Euler and
    // Keyframes, the raw quaternion for the others. The start and end values of a record must be
    // in the same form, or the arithmetic in Apply mixes the two.
    if (IsRotation(r) || (r.property == TweenProperty::Custom &&
                          std::holds_alternative<detail::Accessor<glm::quat>>(r.custom))) {
        const glm::quat q = ReadRotation(r);
        // Angles are interpolated as plain numbers, so a turn of 360 degrees or more keeps its
        // length; as a quaternion it would collapse to the short way.
        if (r.motion == TweenMotion::Euler || r.motion == TweenMotion::Keyframes)
            return glm::vec4(rotation::ToEuler(q), 0.0f);
        return AsVec4(q);
    }
    switch (r.property) {
        case TweenProperty::Position: return glm::vec4(r.transform->position(), 0.0f);
        case TweenProperty::LocalPosition: return glm::vec4(r.transform->localPosition(), 0.0f);
        case TweenProperty::LocalScale: return glm::vec4(r.transform->localScale(), 0.0f);
        case TweenProperty::PositionAxis: return Scalar(r.transform->position()[r.axis]);
        case TweenProperty::LocalPositionAxis: return Scalar(r.transform->localPosition()[r.axis]);
        case TweenProperty::LocalScaleAxis: return Scalar(r.transform->localScale()[r.axis]);
        case TweenProperty::Custom:
            return std::visit(
                [](const auto& access) -> glm::vec4 {
                    using A = std::decay_t<decltype(access)>;
                    if constexpr (std::is_same_v<A, std::monostate>) {
                        return glm::vec4(0.0f);
                    } else {
                        // An accessor with no getter starts from zero unless a start value was set
                        // beforehand.
                        if (!access.get) return glm::vec4(0.0f);
                        if constexpr (std::is_same_v<A, detail::Accessor<float>>) return Scalar(access.get());
                        else if constexpr (std::is_same_v<A, detail::Accessor<glm::vec2>>) return glm::vec4(access.get(), 0.0f, 0.0f);
                        else if constexpr (std::is_same_v<A, detail::Accessor<glm::vec3>>) return glm::vec4(access.get(), 0.0f);
                        else if constexpr (std::is_same_v<A, detail::Accessor<glm::vec4>>) return access.get();
                        else return AsVec4(access.get());
                    }
                },
                r.custom);
        default: return glm::vec4(0.0f);
    }
}

void Write(Record& r, const glm::vec4& v) {
    // Null is possible here for a Custom property, whose branch goes through the setter and leaves
    // this pointer alone.
    Transform* t = r.transform.get();
    switch (r.property) {
        case TweenProperty::Position: t->SetPosition(glm::vec3(v)); break;
        case TweenProperty::LocalPosition: t->SetLocalPosition(glm::vec3(v)); break;
        case TweenProperty::LocalScale: t->SetLocalScale(glm::vec3(v)); break;
        case TweenProperty::PositionAxis: {
            // The whole vector is read again on every write, so the other two axes keep whatever
            // else has moved them. Tweens on X and Y of one transform can therefore run side by
            // side.
            glm::vec3 p = t->position();
            p[r.axis] = v.x;
            t->SetPosition(p);
            break;
        }
        case TweenProperty::LocalPositionAxis: {
            glm::vec3 p = t->localPosition();
            p[r.axis] = v.x;
            t->SetLocalPosition(p);
            break;
        }
        case TweenProperty::LocalScaleAxis: {
            glm::vec3 s = t->localScale();
            s[r.axis] = v.x;
            t->SetLocalScale(s);
            break;
        }
        case TweenProperty::Custom:
            std::visit(
                [&v](auto& access) {
                    using A = std::decay_t<decltype(access)>;
                    if constexpr (!std::is_same_v<A, std::monostate>) {
                        if constexpr (std::is_same_v<A, detail::Accessor<float>>) access.set(v.x);
                        else if constexpr (std::is_same_v<A, detail::Accessor<glm::vec2>>) access.set(glm::vec2(v));
                        else if constexpr (std::is_same_v<A, detail::Accessor<glm::vec3>>) access.set(glm::vec3(v));
                        else if constexpr (std::is_same_v<A, detail::Accessor<glm::vec4>>) access.set(v);
                        else access.set(AsQuat(v));
                    }
                },
                r.custom);
            break;
        default: break;
    }
}

// The height of the hops at eased progress e: a parabola per hop, 1 at its top.
float Hop(float e, int jumps) {
    // With 2 jumps, progress 0.25 gives u = 0.5 and f = 0.5, the top of the first hop at height 1;
    // progress 0.5 gives f = 0, the landing between hops. The clamp keeps the height at 0 when an
    // ease overshoots either end.
    const float u = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(jumps);
    const float f = u >= static_cast<float>(jumps) ? 0.0f : u - std::floor(u);
    return 4.0f * f * (1.0f - f);
}

// Finds the point at a given share of the total length, which is what keeps the speed even over
// segments of different lengths. Needs at least two points and the cumulative lengths that Begin
// fills in. The direction returned is that of the current segment and is not normalised.
glm::vec3 PathPoint(const Record& r, float e, glm::vec3& direction) {
    const float total = r.lengths.back();
    const float d = std::clamp(e, 0.0f, 1.0f) * total;
    // With lengths 0, 4 and 10, progress 0.5 is distance 5: the search passes the first segment,
    // as 4 < 5, and stops on the second, one sixth of the way along it.
    std::size_t i = 1;
    while (i + 1 < r.points.size() && r.lengths[i] < d) ++i;
    const glm::vec3& a = r.points[i - 1];
    const glm::vec3& b = r.points[i];
    const float span = r.lengths[i] - r.lengths[i - 1];
    direction = b - a;
    // Two equal waypoints make a segment of no length; its end point is returned rather than
    // dividing by zero.
    return span > 0.0f ? glm::mix(a, b, (d - r.lengths[i - 1]) / span) : b;
}

// Offsets at the ends of equal steps, from 0 at the start.
glm::vec3 KeyOffset(const Record& r, float e) {
    const std::size_t n = r.points.size();
    // With 4 keys, progress 0.375 gives s = 1.5, halfway between the first and second key.
    const float s = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(n);
    // At progress 1 the index would be one past the end. Held at the last key, the mix factor
    // becomes 1 and the result is exactly that key, which the builders make zero so that the
    // motion ends at rest.
    const std::size_t i = std::min(static_cast<std::size_t>(s), n - 1);
    const glm::vec3 before = i == 0 ? glm::vec3(0.0f) : r.points[i - 1];
    return glm::mix(before, r.points[i], s - static_cast<float>(i));
}

void Apply(Record& r, float e, int loop) {
    // Whole loops already done, added to the eased progress by the Lerp, Euler and AxisAdd
    // motions. From 0 to 10, in the loop with index 2 at progress 0.5, the value is 0 + 10 * 2.5 =
    // 25.
    const float k = r.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
    switch (r.motion) {
        case TweenMotion::Lerp: Write(r, r.from + (r.to - r.from) * (e + k)); break;
        case TweenMotion::Slerp: WriteRotation(r, glm::slerp(AsQuat(r.from), AsQuat(r.to), e)); break;
        case TweenMotion::Euler:
            WriteRotation(r, rotation::FromEuler(glm::vec3(r.from + (r.to - r.from) * (e + k))));
            break;
        case TweenMotion::AxisAdd: {
            const glm::quat turn = rotation::FromEuler(glm::vec3(r.to) * (e + k));
            // The order of the product picks the axes: the turn on the left is applied after the
            // start rotation, about the parent's axes; on the right it acts about the object's
            // own.
            WriteRotation(r, r.worldAxes ? turn * AsQuat(r.from) : AsQuat(r.from) * turn);
            break;
        }
        case TweenMotion::Jump: {
            glm::vec4 p = r.from + (r.to - r.from) * e;
            // The hop is added to y after the straight line is worked out, so a jump between
            // different heights rises from the slope between them.
            p.y += r.jumpPower * Hop(e, r.jumps);
            Write(r, p);
            break;
        }
        case TweenMotion::Path: {
            glm::vec3 direction;
            Write(r, glm::vec4(PathPoint(r, e, direction), 0.0f));
            // A segment of no length has no direction to normalise, so the object keeps the facing
            // it had.
            if (r.faceAlongPath && glm::dot(direction, direction) > 1e-10f) {
                const glm::quat look = rotation::LookRotation(glm::normalize(direction));
                // The facing is set in the same space as the points, since the direction comes
                // from them.
                if (r.property == TweenProperty::Position) r.transform->SetRotation(look);
                else r.transform->SetLocalRotation(look);
            }
            break;
        }
        case TweenMotion::Keyframes: {
            const glm::vec3 value = glm::vec3(r.from) + KeyOffset(r, e);
            if (r.rotationKeys) WriteRotation(r, rotation::FromEuler(value));
            else Write(r, glm::vec4(value, 0.0f));
            break;
        }
        case TweenMotion::Sequence:
        case TweenMotion::Callback: break;
    }
}

// Draws points in a cube and keeps those inside the unit sphere, so that directions are spread
// evenly instead of crowding towards the corners. Points very near the centre are drawn again, as
// dividing by their length would be unreliable. The number of draws therefore varies from call to
// call.
glm::vec3 RandomDirection() {
    for (;;) {
        // One draw after another, z first: a constructor's arguments are
        // evaluated in an order each compiler picks, and a seed must draw
        // them in one order on every build (the desktop's compiler always took z first).
        const float z = Random::Range(-1.0f, 1.0f);
        const float y = Random::Range(-1.0f, 1.0f);
        const float x = Random::Range(-1.0f, 1.0f);
        const glm::vec3 v(x, y, z);
        const float length2 = glm::dot(v, v);
        if (length2 > 1e-4f && length2 <= 1.0f) return v / std::sqrt(length2);
    }
}

// Reads the duration in seconds, so a speed-based duration must be converted first. The minimum of
// 2 keeps the builders' division by n - 1 away from zero.
int KeyCount(const Record& r) {
    return std::max(2, static_cast<int>(std::lround(static_cast<float>(r.vibrato) * r.duration)));
}

// A punch swings out, back past rest by `elasticity`, and dies down to rest.
void BuildPunch(Record& r) {
    const int n = KeyCount(r);
    r.points.clear();
    for (int i = 0; i < n; ++i) {
        // Falls from 1 at the first key to exactly 0 at the last. A vibrato of 10 over 0.5 seconds
        // gives 5 keys; with elasticity 1 their factors are 1, -0.75, 0.5, -0.25 and 0.
        const float decay = static_cast<float>(n - 1 - i) / static_cast<float>(n - 1);
        const float sign = i % 2 == 0 ? 1.0f : -r.elasticity;
        r.points.push_back(r.strength * (sign * decay));
    }
}

// Each jolt heads roughly away from the last, turned by up to `randomness`.
void BuildShake(Record& r) {
    const int n = KeyCount(r);
    r.points.clear();
    glm::vec3 direction = RandomDirection();
    for (int i = 0; i < n - 1; ++i) {
        const float fade = r.fadeOut ? static_cast<float>(n - 1 - i) / static_cast<float>(n - 1) : 1.0f;
        // The strength is applied per axis after the direction is chosen, so an axis with strength
        // 0 stays still while the direction itself keeps its unit length.
        r.points.push_back(direction * r.strength * fade);
        glm::vec3 axis = glm::cross(direction, RandomDirection());
        // When the random direction is almost parallel to the current one their cross product
        // vanishes, and normalising it would give no usable axis.
        if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(direction, glm::vec3(0, 1, 0.5f));
        const float turn = glm::radians(Random::Range(0.0f, r.randomness));
        direction = glm::angleAxis(turn, glm::normalize(axis)) * -direction;
    }
    // The closing key is zero even without fading, which brings the object back to rest.
    r.points.push_back(glm::vec3(0.0f));
}

// The length that a speed is divided into, in the unit of the motion: distance along a path, an
// angle for rotations, plain difference otherwise.
float Distance(const Record& r) {
    switch (r.motion) {
        case TweenMotion::Path: return r.lengths.back();
        case TweenMotion::Slerp: return rotation::Angle(AsQuat(r.from), AsQuat(r.to));
        case TweenMotion::AxisAdd: return glm::length(glm::vec3(r.to));
        default: return glm::length(r.to - r.from);
    }
}

}  // namespace

Tweens::Tweens() {
    assert(current_ == nullptr && "one Tweens at a time");
    current_ = this;
}

Tweens::~Tweens() { current_ = nullptr; }

Tweens& Tweens::Get() {
    assert(current_ && "no Tweens: the app (or the test) owns one");
    return *current_;
}

Tween Tweens::Acquire(Record*& record) {
    std::uint32_t slot;
    // A reused record was reset by the sweep, so it starts from the defaults just like a new one.
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(records_.size());
        // Records are held by pointer, so a reference to one stays good when a callback starts new
        // tweens and this list grows.
        records_.push_back(std::make_unique<Record>());
        // Room for the usual path, punch, shake and sequence, so that a
        // record serves any kind of tween without growing later.
        Record& fresh = *records_.back();
        fresh.slot = slot;
        fresh.points.reserve(kReservedPoints);
        fresh.lengths.reserve(kReservedPoints);
        fresh.parts.reserve(kReservedParts);
    }
    record = records_[slot].get();
    record->alive = true;
    // A new generation for each use is what makes old handles to the same slot go stale.
    record->generation = ++nextGeneration_;
    active_.push_back(slot);
    return Tween(slot + 1, record->generation);
}

Tweens::Record* Tweens::Find(const Tween& handle) {
    return const_cast<Record*>(static_cast<const Tweens*>(this)->Find(handle));
}

// The slot must exist, be alive and still carry the handle's generation. Without the last check, a
// handle to a finished tween would control the one that later took its slot.
const Tweens::Record* Tweens::Find(const Tween& handle) const {
    if (handle.index_ == 0 || handle.index_ > records_.size()) return nullptr;
    const Record& r = *records_[handle.index_ - 1];
    return r.alive && r.generation == handle.generation_ ? &r : nullptr;
}

// Asked after anything that may run user code: the caller notes the generation beforehand and
// stops if the tween has gone in the meantime.
bool Tweens::Alive(std::uint32_t slot, std::uint32_t generation) const {
    const Record& r = *records_[slot];
    return r.alive && r.generation == generation;
}

std::size_t Tweens::activeCount() const {
    std::size_t count = 0;
    for (std::uint32_t slot : active_)
        if (records_[slot]->alive && records_[slot]->parent == detail::kNoSlot) ++count;
    return count;
}

double Tweens::FullDuration(const Record& r) const {
    // Infinity lets callers use one path for endless tweens: clamping sets no upper limit and the
    // test for having reached the end stays false.
    if (r.loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(r.duration) * r.loops;
}

bool Tweens::TargetGone(const Record& r) const {
    if (r.hasTarget && !r.target) return true;
    const bool onTransform = r.property != TweenProperty::None && r.property != TweenProperty::Custom;
    // An object marked for destruction is gone as far as its tweens are concerned.
    return onTransform && (!r.transform || r.transform->gameObject().destroying());
}

// A sequence counts as targeting whatever its parts target, nested sequences included.
bool Tweens::Targets(const Record& r, const Object* target) const {
    if (r.hasTarget && r.target.get() == target) return true;
    for (const detail::SequencePart& part : r.parts)
        if (Targets(*records_[part.slot], target)) return true;
    return false;
}

void Tweens::Update(float scaledDelta, float unscaledDelta) {
    // Tweens started by callbacks during this pass wait for the next one.
    const std::size_t count = active_.size();
    // Goes by index because a callback may append to the list and move its storage. Nothing is
    // removed until the sweep, so the positions hold during the pass.
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t slot = active_[i];
        const Record& r = At(slot);
        // Parts stay listed here until the next sweep, but their sequence moves them; stepping
        // them too would advance them twice.
        if (!r.alive || r.parent != detail::kNoSlot) continue;
        Step(slot, r.realTime ? unscaledDelta : scaledDelta);
    }
    Sweep();
}

void Tweens::Step(std::uint32_t slot, float delta) {
    Record& r = At(slot);
    const std::uint32_t generation = r.generation;
    if (!r.playing) return;
    if (TargetGone(r)) {
        Release(slot);
        return;
    }
    if (r.delayElapsed < r.delay) {
        r.delayElapsed += delta;
        if (r.delayElapsed < r.delay) return;
        // Time left over from the delay goes into the tween, so chains do not drift with the frame
        // rate. With a delay of 0.1, 0.09 already waited and a frame of 0.03, the tween starts
        // 0.02 in.
        delta = r.delayElapsed - r.delay;
        r.delayElapsed = r.delay;
    }
    if (!r.started) {
        Begin(slot);
        // The start callback may have killed the tween.
        if (!Alive(slot, generation)) return;
    }
    const double full = FullDuration(r);
    const double target = std::clamp(r.position + (r.backwards ? -delta : delta), 0.0, full);
    Render(slot, target);
    if (!Alive(slot, generation)) return;
    if (r.onUpdate) {
        r.onUpdate();
        if (!Alive(slot, generation)) return;
    }
    // Tests the position in the record rather than the target worked out above, since the update
    // callback may have jumped the tween elsewhere. Played backwards, a tween pauses at the start
    // without completing, so it stays alive.
    if (!r.backwards && r.position >= full) Finish(slot);
    else if (r.backwards && r.position <= 0.0) r.playing = false;
}

void Tweens::Begin(std::uint32_t slot) {
    Record& r = At(slot);
    // Set before any callback runs, so that one which completes or jumps this tween does not begin
    // it again.
    r.started = true;
    if (r.motion != TweenMotion::Sequence && r.motion != TweenMotion::Callback) {
        if (!r.fromSet) r.from = Read(r);
        if (r.relative) {
            // Offsets add up; a rotation composes onto the start; a turn by
            // axes, a path and a punch or shake are offsets already.
            if (r.motion == TweenMotion::Slerp) r.to = AsVec4(AsQuat(r.from) * AsQuat(r.to));
            else if (r.motion == TweenMotion::Lerp || r.motion == TweenMotion::Euler || r.motion == TweenMotion::Jump)
                r.to += r.from;
        }
        if (r.motion == TweenMotion::Path) {
            // The first point is a place held for the start, known only now. The lengths are
            // measured after it is filled in, as the first segment depends on it.
            r.points[0] = glm::vec3(r.from);
            r.lengths.resize(r.points.size());
            r.lengths[0] = 0.0f;
            for (std::size_t i = 1; i < r.points.size(); ++i)
                r.lengths[i] = r.lengths[i - 1] + glm::distance(r.points[i - 1], r.points[i]);
        }
        // Comes after the relative end and the path lengths, which it measures, and before the
        // keys, whose number depends on the seconds. A distance of 10 at speed 5 becomes 2
        // seconds.
        if (r.speedBased) {
            const float speed = r.duration;
            r.duration = speed > 0.0f ? Distance(r) / speed : 0.0f;
        }
        // Keys are built once, so every loop and every jump in time shows the same shake.
        if (r.motion == TweenMotion::Keyframes) r.shake ? BuildShake(r) : BuildPunch(r);
    }
    if (r.onStart) r.onStart();
}

void Tweens::Render(std::uint32_t slot, double position) {
    Record& r = At(slot);
    r.position = position;
    if (r.motion == TweenMotion::Sequence) {
        RenderSequence(slot, position);
        return;
    }
    if (r.motion == TweenMotion::Callback) return;
    int loop = 0;
    float t = 1.0f;
    if (r.duration > 0.0f) {
        // The exact end belongs to the last loop at progress 1. With a duration of 2 and 3 loops,
        // position 3 is loop 1 at 0.5, while position 6 must be loop 2 at 1 and not loop 3 at 0,
        // which would snap back to the start.
        if (position >= FullDuration(r)) {
            loop = std::max(r.loops, 1) - 1;
        } else {
            loop = static_cast<int>(position / r.duration);
            t = static_cast<float>(position / r.duration - loop);
        }
    } else {
        // No duration means no progress to divide out: the end value of the last loop is shown at
        // once.
        loop = std::max(r.loops, 1) - 1;
    }
    // Mirrored before easing, so the way back retraces the same curve. An even number of yoyo
    // loops ends on the start value.
    if (r.loopType == LoopType::Yoyo && loop % 2 == 1) t = 1.0f - t;
    Apply(r, EaseValue(r.ease, t, r.easeParam), loop);
}

// A sequence's parts show the state of one loop at one timeline time; to
// move elsewhere the timeline is walked loop by loop, so that every part
// and callback on the way is passed in order. A restarting loop rewinds
// every part to its start before the next loop; a yoyo loop walks back.
void Tweens::RenderSequence(std::uint32_t slot, double position) {
    Record& s = At(slot);
    const std::uint32_t generation = s.generation;
    const float d = s.duration;
    if (d <= 0.0f) {
        // A timeline of no length still visits its parts once, so callbacks placed at 0 fire.
        MoveTimeline(slot, 0.0f, 0.0f, false);
        return;
    }
    if (position <= 0.0) {
        // Back to the very start: every part shows its start value and every
        // callback on the timeline will fire again.
        if (s.sequenceTime > 0.0f) MoveTimeline(slot, s.sequenceTime, 0.0f, true);
        if (!Alive(slot, generation)) return;
        // Needed even after the walk above: a part starting at 0 may still be marked when the
        // timeline already stood at 0, as after a yoyo loop back, and its callback would not fire
        // again.
        for (detail::SequencePart& part : s.parts) part.reached = false;
        s.sequenceLoop = 0;
        s.sequenceTime = 0.0f;
        return;
    }
    const bool yoyo = s.loopType == LoopType::Yoyo;
    int loop;
    float time;
    if (position >= FullDuration(s)) {
        loop = s.loops - 1;
        time = d;
    } else {
        loop = static_cast<int>(position / d);
        time = static_cast<float>(position - static_cast<double>(loop) * d);
    }
    // In an odd yoyo loop the timeline runs backwards: with a length of 2, position 2.5 is loop 1,
    // 0.5 in, so the timeline shows 1.5.
    if (yoyo && loop % 2 == 1) time = d - time;

    // With a length of 2, going from position 1.5 to 4.5 in a restarting sequence walks 1.5 to 2,
    // rewinds, walks 0 to 2, rewinds, then goes on to 0.5 below. A long frame thus skips no
    // callback.
    while (s.sequenceLoop < loop) {
        const float end = yoyo && s.sequenceLoop % 2 == 1 ? 0.0f : d;
        MoveTimeline(slot, s.sequenceTime, end, false);
        if (!Alive(slot, generation)) return;
        s.sequenceTime = end;
        ++s.sequenceLoop;
        // A yoyo loop begins where the last one ended, so only the other kinds need the silent
        // rewind.
        if (!yoyo) {
            MoveTimeline(slot, d, 0.0f, true);
            s.sequenceTime = 0.0f;
        }
    }
    while (s.sequenceLoop > loop) {
        const float begin = yoyo && s.sequenceLoop % 2 == 1 ? d : 0.0f;
        MoveTimeline(slot, s.sequenceTime, begin, false);
        if (!Alive(slot, generation)) return;
        s.sequenceTime = begin;
        --s.sequenceLoop;
        if (!yoyo) {
            // Entering an earlier loop from its end: the parts are put at their end state, marked
            // as reached and without timeline callbacks firing, so that they can then be walked
            // back.
            MoveTimeline(slot, 0.0f, d, true);
            s.sequenceTime = d;
        }
    }
    MoveTimeline(slot, s.sequenceTime, time, false);
    if (!Alive(slot, generation)) return;
    s.sequenceTime = time;
}

// Forward, parts are visited in the order they were added; backward, in
// reverse, so that the earlier of two parts on one property has the last
// word when going back. `jump` moves without callbacks (loop restarts and
// rewinds) and, going back, forgets which parts were reached.
void Tweens::MoveTimeline(std::uint32_t slot, float from, float to, bool jump) {
    const std::uint32_t generation = At(slot).generation;
    const std::size_t count = At(slot).parts.size();
    if (to >= from) {
        for (std::size_t i = 0; i < count; ++i) {
            // Fetched again on each round, because a callback may add parts to the sequence and
            // move the list.
            detail::SequencePart& part = At(slot).parts[i];
            if (to < part.start) continue;
            const bool first = !part.reached;
            // Marked before rendering, so that a callback which moves the timeline does not find
            // the part unreached and fire it twice.
            part.reached = true;
            const Record& p = At(part.slot);
            // A part that is over is held at its end: starting at 0.5 and 1 long, at timeline time
            // 2 it gets 1, not 1.5.
            const float partTime = std::clamp(to - part.start, 0.0f, static_cast<float>(FullDuration(p)));
            RenderPart(part.slot, partTime, first, jump);
            if (!Alive(slot, generation)) return;
        }
    } else {
        for (std::size_t i = count; i-- > 0;) {
            detail::SequencePart& part = At(slot).parts[i];
            if (!part.reached) continue;
            const Record& p = At(part.slot);
            const float partTime = std::clamp(to - part.start, 0.0f, static_cast<float>(FullDuration(p)));
            RenderPart(part.slot, partTime, false, jump);
            if (!Alive(slot, generation)) return;
            // Once the timeline is before its start the part counts as new, and its callback fires
            // again on the next way forward. Landing exactly on the start leaves it marked.
            if (jump || to < At(slot).parts[i].start) At(slot).parts[i].reached = false;
        }
    }
}

void Tweens::RenderPart(std::uint32_t partSlot, float partTime, bool first, bool jump) {
    Record& p = At(partSlot);
    if (p.motion == TweenMotion::Callback) {
        if (first && !jump && p.onComplete) p.onComplete();
        return;
    }
    // A part whose target is gone is passed over, and the rest of the sequence goes on.
    if (TargetGone(p)) return;
    // Begun only when the timeline reaches it, so its start value is what the earlier parts left
    // behind.
    if (!p.started) Begin(partSlot);
    const double before = p.position;
    // A part already at this time, such as one that ended long ago, is not written again;
    // otherwise it would overwrite later parts on the same property.
    if (!first && before == partTime) return;
    Render(partSlot, partTime);
    if (jump) return;
    if (p.onUpdate) p.onUpdate();
    const double full = FullDuration(p);
    // Fires on arriving at the end, not while resting there; a part first seen at its end counts
    // as arriving. The part is not released, since the sequence may play it again.
    if (partTime >= full && (first || before < full) && p.onComplete) p.onComplete();
}

void Tweens::Finish(std::uint32_t slot) {
    Record& r = At(slot);
    const std::uint32_t generation = r.generation;
    // Cleared before the callback, so that finding it set afterwards means the callback has set
    // the tween going again, and it is kept.
    r.playing = false;
    if (r.onComplete) r.onComplete();
    // On-complete may have restarted it.
    if (Alive(slot, generation) && r.autoKill && !r.playing) Release(slot);
}

void Tweens::CompleteNow(std::uint32_t slot) {
    Record& r = At(slot);
    const std::uint32_t generation = r.generation;
    if (!r.started) {
        // A tween completed before its first step must still read its start, since relative ends
        // are worked out from it.
        Begin(slot);
        if (!Alive(slot, generation)) return;
    }
    r.delayElapsed = r.delay;
    r.backwards = false;
    double end = FullDuration(r);
    // A tween that loops forever completes the loop it is in.
    if (r.loops < 0) end = r.duration > 0.0f ? (std::floor(r.position / r.duration) + 1.0) * r.duration : 0.0;
    Render(slot, end);
    if (!Alive(slot, generation)) return;
    Finish(slot);
}

void Tweens::GotoNow(std::uint32_t slot, double position, bool andPlay) {
    Record& r = At(slot);
    const std::uint32_t generation = r.generation;
    if (!r.started) {
        Begin(slot);
        if (!Alive(slot, generation)) return;
    }
    r.delayElapsed = r.delay;
    const double full = FullDuration(r);
    Render(slot, std::clamp(position, 0.0, full));
    if (!Alive(slot, generation)) return;
    r.playing = andPlay;
    // Jumping to the end completes the tween even when it was to stay paused, and may therefore
    // release it.
    if (r.position >= full) Finish(slot);
}

void Tweens::Release(std::uint32_t slot) {
    Record& r = At(slot);
    // Releasing twice must do nothing: the slot would be queued twice and later handed to two
    // tweens at once.
    if (!r.alive) return;
    r.alive = false;
    // Taken off its target's list at once, while the active list keeps the slot until the sweep
    // because a pass may be walking it.
    Unbind(r);
    for (const detail::SequencePart& part : r.parts) Release(part.slot);
    // The record is reset at the next sweep, outside any of its callbacks.
    released_.push_back(slot);
}

void Tweens::Sweep() {
    // Most frames end no tween and adopt none: nothing to walk then.
    if (released_.empty() && !adopted_) return;
    adopted_ = false;
    std::erase_if(active_, [this](std::uint32_t slot) {
        const Record& r = At(slot);
        return !r.alive || r.parent != detail::kNoSlot;
    });
    for (std::uint32_t slot : released_) {
        Record& r = At(slot);
        // Keep the buffers' capacity for the next tween in this record.
        std::vector<glm::vec3> points = std::move(r.points);
        std::vector<float> lengths = std::move(r.lengths);
        std::vector<detail::SequencePart> parts = std::move(r.parts);
        const std::uint32_t generation = r.generation;
        // Assigning a fresh record also destroys the callbacks and accessors, and with them
        // whatever they captured.
        r = Record{};
        r.slot = slot;
        r.generation = generation;
        r.points = std::move(points);
        r.points.clear();
        r.lengths = std::move(lengths);
        r.lengths.clear();
        r.parts = std::move(parts);
        r.parts.clear();
        free_.push_back(slot);
    }
    released_.clear();
    ForgetEmptyLists();
}

void Tweens::Adopt(std::uint32_t sequence, const Tween& part, float start) {
    Record* p = Find(part);
    // Refuses a stale handle, a part that already has a sequence, one that has begun, and the
    // sequence itself, which would make the walk recurse without end.
    if (!p || p->parent != detail::kNoSlot || p->started || SlotOf(part) == sequence) {
        Log::Error("Tween sequence: a part must be a fresh tween of its own");
        return;
    }
    if (p->speedBased) Log::Warning("Tween sequence: a speed-based part takes its duration as seconds");
    p->speedBased = false;
    p->parent = sequence;
    adopted_ = true;
    // The timeline needs a finite length, so an endless part plays a single loop.
    if (p->loops < 0) p->loops = 1;
    // The part's own delay becomes part of its place on the timeline. Added at 1 with a delay of
    // 0.5 and a duration of 2, it starts at 1.5 and stretches the sequence to at least 3.5.
    const float at = start + p->delay;
    p->delay = 0.0f;
    Record& s = At(sequence);
    s.parts.push_back({SlotOf(part), at, false});
    s.duration = std::max(s.duration, at + static_cast<float>(FullDuration(*p)));
    s.lastStart = start;
}

void Tweens::Bind(Record& r, Object* target, bool bound) {
    Tweens& self = Get();
    self.Unbind(r);
    r.target = target;
    r.hasTarget = bound;
    // With no target the record is in no list; if it is marked as bound, it counts as gone and is
    // released at its next step.
    if (!target) return;
    r.boundTo = target;
    std::vector<std::uint32_t>& slots = self.bound_[target];
    // Room without entries marks a list that was emptied earlier and is in use again. One just
    // created by the lookup has no room yet and was never counted as empty.
    if (slots.empty() && slots.capacity() > 0) --self.emptyLists_;
    slots.push_back(r.slot);
}

void Tweens::Unbind(Record& r) {
    if (!r.boundTo) return;
    // The pointer serves only as a key and is not followed, as the object may already be
    // destroyed.
    const auto listed = bound_.find(r.boundTo);
    r.boundTo = nullptr;
    if (listed == bound_.end()) return;
    std::vector<std::uint32_t>& slots = listed->second;
    std::erase(slots, r.slot);
    // The emptied list stays in the map, so an object tweened again and again reuses its storage.
    if (slots.empty()) ++emptyLists_;
}

void Tweens::ForgetEmptyLists() {
    constexpr std::size_t kKeptEmptyLists = 256;
    // Walks the map only when empty lists outnumber those in use by more than 256. With 1000
    // lists, 700 empty ones pass the limit of 556 and are dropped, while 500 stay under 756 and
    // are kept.
    if (emptyLists_ <= kKeptEmptyLists + (bound_.size() - emptyLists_)) return;
    std::erase_if(bound_, [](const auto& entry) { return entry.second.empty(); });
    emptyLists_ = 0;
}

// Gathers candidates only: the null case in particular returns every top-level tween, so callers
// still have to check each with Targets.
void Tweens::Bound(const Object* target, std::vector<std::uint32_t>& slots) const {
    slots.clear();
    if (!target) {
        // Bound to nothing, or to what is gone: only a look at every tween finds those.
        for (std::uint32_t slot : active_)
            if (At(slot).parent == detail::kNoSlot) slots.push_back(slot);
        return;
    }
    const auto listed = bound_.find(target);
    if (listed == bound_.end()) return;
    // Each slot is taken up to its outermost sequence, since parts are not controlled alone. Two
    // parts on one target then give the same slot twice, which the sort brings together and the
    // last line removes.
    for (std::uint32_t slot : listed->second) {
        while (At(slot).parent != detail::kNoSlot) slot = At(slot).parent;
        slots.push_back(slot);
    }
    // Generations grow with every tween started: their order is the order of starting.
    std::sort(slots.begin(), slots.end(),
              [this](std::uint32_t a, std::uint32_t b) { return At(a).generation < At(b).generation; });
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
}

int Tweens::Kill(const Object* target, bool complete) {
    Tweens& self = Get();
    // Only the tweens there when the kill began: a completion may start new ones.
    std::vector<std::uint32_t> slots;
    self.Bound(target, slots);
    int count = 0;
    for (std::uint32_t slot : slots) {
        const Record& r = self.At(slot);
        // Checked again for each one, because completing an earlier tween may have ended this one
        // or put it in a sequence.
        if (!r.alive || r.parent != detail::kNoSlot || !self.Targets(r, target)) continue;
        ++count;
        if (complete) self.CompleteNow(slot);
        // Releases what completing left alive, such as a tween without auto-kill or one its
        // callback restarted.
        self.Release(slot);
    }
    return count;
}

void Tweens::KillAll(bool complete) {
    Tweens& self = Get();
    // The count is fixed first, so tweens started by completions survive, and the list cannot
    // shrink here as release leaves it alone.
    const std::size_t n = self.active_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t slot = self.active_[i];
        const Record& r = self.At(slot);
        if (!r.alive || r.parent != detail::kNoSlot) continue;
        if (complete) self.CompleteNow(slot);
        self.Release(slot);
    }
}

// Paused tweens count too, as do sequences with a part on the target.
bool Tweens::IsTweening(const Object* target) {
    const Tweens& self = Get();
    std::vector<std::uint32_t> slots;
    self.Bound(target, slots);
    return std::any_of(slots.begin(), slots.end(), [&self, target](std::uint32_t slot) {
        const Record& r = self.At(slot);
        return r.alive && r.parent == detail::kNoSlot && self.Targets(r, target);
    });
}

Tween Tweens::DelayedCall(Object* owner, float seconds, Clock clock, std::function<void()> callback) {
    Tween handle = DelayedCall(seconds, clock, std::move(callback));
    // Bound the way a tween's target is (gone with it, found by Kill(owner)),
    // even when the owner is gone already.
    Bind(*Get().Find(handle), owner, true);
    return handle;
}

Tween Tweens::DelayedCall(float seconds, Clock clock, std::function<void()> callback) {
    Record* r = nullptr;
    Tween handle = Get().Acquire(r);
    r->motion = TweenMotion::Callback;
    // The wait is the duration, not a delay, so the callback runs as an ordinary completion. A
    // negative time counts as 0 and fires at the next update that steps it, not inside this call.
    r->duration = std::max(seconds, 0.0f);
    r->realTime = clock == Clock::Real;
    r->onComplete = std::move(callback);
    return handle;
}

}  // namespace rt

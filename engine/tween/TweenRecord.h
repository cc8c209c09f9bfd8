#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

namespace rt::detail {

// What a tween writes to.
enum class TweenProperty : std::uint8_t {
    None,
    Position,
    LocalPosition,
    Rotation,
    LocalRotation,
    LocalScale,
    PositionAxis,
    LocalPositionAxis,
    LocalScaleAxis,
    Custom,
};

// How it gets from the start to the end value.
enum class TweenMotion : std::uint8_t {
    Lerp,       // component-wise
    Slerp,      // quaternion, the short way
    Euler,      // Euler angles, written as a rotation
    AxisAdd,    // start rotation combined with a growing Euler turn
    Jump,
    Path,
    Keyframes,  // punch and shake: offsets from rest
    Sequence,
    Callback,   // nothing to write: delayed calls and timeline callbacks
};

template <typename T>
struct Accessor {
    std::function<T()> get;
    std::function<void(const T&)> set;
};
using CustomAccessor = std::variant<std::monostate, Accessor<float>, Accessor<glm::vec2>, Accessor<glm::vec3>,
                                    Accessor<glm::vec4>, Accessor<glm::quat>>;

struct SequencePart {
    std::uint32_t slot = 0;
    float start = 0.0f;
    bool reached = false;  // the timeline is at or past its start in this loop
};

inline constexpr std::uint32_t kNoSlot = 0xffffffffu;

// One pooled tween. Values of every kind live in vec4s (quaternions as
// x, y, z, w), so one record serves every property.
struct TweenRecord {
    std::uint32_t slot = 0;  // where it lives in the pool, for ever
    std::uint32_t generation = 0;
    bool alive = false;
    std::uint32_t parent = kNoSlot;  // the sequence it belongs to

    TweenProperty property = TweenProperty::None;
    TweenMotion motion = TweenMotion::Callback;
    int axis = 0;
    bool worldAxes = false;      // AxisAdd about the parent's axes
    bool rotationKeys = false;   // Keyframes of Euler offsets on a rotation
    bool hasTarget = false;
    Ref<Object> target;
    const Object* boundTo = nullptr;  // the key it is listed under while alive
    Ref<Transform> transform;
    CustomAccessor custom;

    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};
    bool fromSet = false;
    bool relative = false;

    float duration = 0.0f;
    float delay = 0.0f;
    float delayElapsed = 0.0f;
    double position = 0.0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    float easeParam = 0.0f;
    bool realTime = false;
    bool autoKill = true;
    bool playing = true;
    bool backwards = false;
    bool started = false;
    bool speedBased = false;

    // Jump
    float jumpPower = 0.0f;
    int jumps = 1;
    // Path: points (the start first) and cumulative lengths; punch and
    // shake: the offsets at the ends of equal steps.
    std::vector<glm::vec3> points;
    std::vector<float> lengths;
    bool faceAlongPath = false;
    glm::vec3 strength{0.0f};
    int vibrato = 10;
    float elasticity = 1.0f;
    float randomness = 90.0f;
    bool fadeOut = true;
    bool shake = false;

    // Sequence
    std::vector<SequencePart> parts;
    float lastStart = 0.0f;
    int sequenceLoop = 0;          // the loop whose state the parts show
    float sequenceTime = 0.0f;     // and the timeline time they show

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
};

}  // namespace rt::detail

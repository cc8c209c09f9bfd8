#include "game/character/BodyClips.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "game/character/BodyPart.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string_view>

namespace {

using glm::quat;
using glm::vec3;
using rt::Pose;

constexpr float kTau = glm::two_pi<float>();

// --- Rotations, named for what they do to the figure (facing +z, left-handed).

// Tips the top of an upright part (pelvis, chest, head) forward.
quat Lean(float degrees) { return glm::angleAxis(glm::radians(degrees), vec3(1, 0, 0)); }
// Swings a hanging limb forward (towards +z); negative swings it back.
quat Swing(float degrees) { return glm::angleAxis(glm::radians(-degrees), vec3(1, 0, 0)); }
// Turns a part to the figure's right about the vertical.
quat Turn(float degrees) { return glm::angleAxis(glm::radians(degrees), vec3(0, 1, 0)); }
// Tilts the top of an upright part towards the figure's right.
quat Tilt(float degrees) { return glm::angleAxis(glm::radians(-degrees), vec3(0, 0, 1)); }

// --- Curves of normalised time.

float Wave(float t, float cycles = 1.0f, float phase = 0.0f) { return std::sin(kTau * (t * cycles + phase)); }
float Smooth(float from, float to, float t) {
    const float x = std::clamp((t - from) / (to - from), 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}
// 0 before `rise`, eases to 1 by `full`, holds, eases back to 0 from `fade` to `end`.
float Hold(float t, float rise, float full, float fade, float end) {
    return Smooth(rise, full, t) * (1.0f - Smooth(fade, end, t));
}
float Lerp(float a, float b, float w) { return a + (b - a) * w; }

// --- Limbs. A side names its parts and which way is "out".

struct Side {
    BodyPart upperArm, lowerArm, hand, upperLeg, lowerLeg, foot;
    float out;  // -1 on the left (towards -x), +1 on the right
};
constexpr Side kLeft{BodyPart::UpperArmLeft, BodyPart::LowerArmLeft, BodyPart::HandLeft,
                     BodyPart::UpperLegLeft, BodyPart::LowerLegLeft, BodyPart::FootLeft, -1.0f};
constexpr Side kRight{BodyPart::UpperArmRight, BodyPart::LowerArmRight, BodyPart::HandRight,
                      BodyPart::UpperLegRight, BodyPart::LowerLegRight, BodyPart::FootRight, 1.0f};

// Lifts a hanging limb out sideways, away from the body.
quat Spread(const Side& side, float degrees) {
    return glm::angleAxis(glm::radians(degrees * side.out), vec3(0, 0, 1));
}

void Set(Pose& pose, BodyPart part, const quat& rotation) { pose[ToIndex(part)].rotation = rotation; }
void Move(Pose& pose, BodyPart part, const vec3& offset) { pose[ToIndex(part)].position = offset; }

// An arm: swing of the upper arm (forward +), spread away from the body,
// elbow bend (forearm forward +).
struct ArmPose {
    float swing = 0.0f, spread = 8.0f, elbow = 10.0f;
};
// A leg: swing of the thigh (forward +), knee bend (shin back +), ankle
// (toes up +), spread away from the other leg.
struct LegPose {
    float swing = 0.0f, knee = 0.0f, ankle = 0.0f, spread = 0.0f;
};

ArmPose Mix(const ArmPose& a, const ArmPose& b, float w) {
    return {Lerp(a.swing, b.swing, w), Lerp(a.spread, b.spread, w), Lerp(a.elbow, b.elbow, w)};
}
LegPose Mix(const LegPose& a, const LegPose& b, float w) {
    return {Lerp(a.swing, b.swing, w), Lerp(a.knee, b.knee, w), Lerp(a.ankle, b.ankle, w),
            Lerp(a.spread, b.spread, w)};
}

void SetArm(Pose& pose, const Side& side, const ArmPose& arm) {
    Set(pose, side.upperArm, Swing(arm.swing) * Spread(side, arm.spread));
    Set(pose, side.lowerArm, Swing(arm.elbow));
}
void SetLeg(Pose& pose, const Side& side, const LegPose& leg) {
    Set(pose, side.upperLeg, Swing(leg.swing) * Spread(side, leg.spread));
    Set(pose, side.lowerLeg, Swing(-leg.knee));
    Set(pose, side.foot, Swing(-leg.ankle));
}

// Fists up in front of the chin.
constexpr ArmPose kGuard{55.0f, 12.0f, 105.0f};
// Knees soft, feet apart: the boxer's stance.
constexpr LegPose kStance{18.0f, 32.0f, 14.0f, 6.0f};

// --- The clips.

void Idle(float t, Pose& pose) {
    const float breath = Wave(t);
    Move(pose, BodyPart::Chest, {0.0f, 0.012f * breath, 0.0f});
    Set(pose, BodyPart::Chest, Lean(1.5f * breath));
    Set(pose, BodyPart::Head, Lean(-2.0f * breath) * Tilt(2.0f * Wave(t, 1.0f, 0.25f)));
    SetArm(pose, kLeft, {2.0f * breath, 9.0f + 2.0f * breath, 12.0f});
    SetArm(pose, kRight, {2.0f * breath, 9.0f + 2.0f * breath, 12.0f});
}

void IdleFight(float t, Pose& pose) {
    // A light bounce on the toes, twice a loop, fists bobbing with it.
    const float bounce = 0.5f + 0.5f * Wave(t, 2.0f);
    Move(pose, BodyPart::Pelvis, {0.0f, -0.07f + 0.03f * bounce, 0.0f});
    Set(pose, BodyPart::Pelvis, Turn(-10.0f));
    Set(pose, BodyPart::Chest, Turn(12.0f) * Lean(10.0f + 2.0f * bounce));
    Set(pose, BodyPart::Head, Lean(-8.0f));
    SetArm(pose, kLeft, {kGuard.swing + 8.0f + 4.0f * bounce, kGuard.spread, kGuard.elbow});
    SetArm(pose, kRight, {kGuard.swing - 4.0f * bounce, kGuard.spread, kGuard.elbow + 10.0f});
    const LegPose legs{kStance.swing + 6.0f * (1.0f - bounce), kStance.knee + 12.0f * (1.0f - bounce),
                       kStance.ankle, kStance.spread};
    SetLeg(pose, kLeft, {legs.swing + 10.0f, legs.knee, legs.ankle, legs.spread});
    SetLeg(pose, kRight, {legs.swing - 14.0f, legs.knee, legs.ankle, legs.spread});
}

void Run(float t, Pose& pose) {
    // The left thigh is furthest forward at 0.25 and its foot comes down
    // under the body around 0.45 (the right half a stride later). The body
    // sinks onto each planted foot and springs up between the steps.
    const float stride = Wave(t);
    Move(pose, BodyPart::Pelvis, {0.0f, 0.01f - 0.04f * std::cos(2.0f * kTau * t), 0.0f});
    Set(pose, BodyPart::Pelvis, Turn(8.0f * stride));
    Set(pose, BodyPart::Chest, Turn(-14.0f * stride) * Lean(14.0f));
    Set(pose, BodyPart::Head, Lean(-10.0f) * Turn(6.0f * stride));
    for (const Side* side : {&kLeft, &kRight}) {
        const float s = side->out < 0.0f ? stride : -stride;
        // The knee folds most while the leg swings through under the body.
        const float swingThrough = std::max(0.0f, side->out < 0.0f ? std::cos(kTau * t) : -std::cos(kTau * t));
        const float thigh = 42.0f * s;
        const float knee = 18.0f + 85.0f * swingThrough * swingThrough;
        SetLeg(pose, *side, {thigh, knee, 0.4f * knee - 0.3f * thigh, 0.0f});
        SetArm(pose, *side, {-48.0f * s, 12.0f, 85.0f + 15.0f * s});
    }
}

void Jump(float t, Pose& pose) {
    // Crouch, spring into a tuck with the arms flung up, open out to land.
    const float crouch = Hold(t, 0.0f, 0.08f, 0.1f, 0.2f) + 0.7f * Hold(t, 0.82f, 0.9f, 0.9f, 1.0f);
    const float tuck = Hold(t, 0.12f, 0.32f, 0.65f, 0.85f);
    Move(pose, BodyPart::Pelvis, {0.0f, 0.22f * tuck - 0.14f * crouch, 0.0f});
    Set(pose, BodyPart::Chest, Lean(18.0f * crouch + 10.0f * tuck));
    Set(pose, BodyPart::Head, Lean(-10.0f * tuck));
    const ArmPose armsUp{150.0f, 30.0f, 20.0f};
    const ArmPose armsBack{-35.0f, 12.0f, 20.0f};
    for (const Side* side : {&kLeft, &kRight}) {
        SetArm(pose, *side, Mix(Mix(ArmPose{}, armsBack, crouch), armsUp, tuck));
        const LegPose bent{35.0f, 70.0f, 30.0f, 4.0f};
        const LegPose tucked{85.0f, 125.0f, 20.0f, 10.0f};
        SetLeg(pose, *side, Mix(Mix(LegPose{}, bent, crouch), tucked, tuck));
    }
}

void JumpBoss(float t, Pose& pose) {
    // A hero's leap: deep crouch, one fist to the sky on the way up, then a
    // landing on one knee with that fist driven into the stage.
    const float crouch = Hold(t, 0.0f, 0.12f, 0.14f, 0.24f);
    const float flight = Hold(t, 0.16f, 0.34f, 0.66f, 0.84f);
    const float land = Smooth(0.72f, 0.9f, t);
    Move(pose, BodyPart::Pelvis, {0.0f, -0.2f * crouch + 0.15f * flight - 0.3f * land, 0.0f});
    Set(pose, BodyPart::Chest, Lean(25.0f * crouch - 8.0f * flight + 35.0f * land));
    Set(pose, BodyPart::Head, Lean(-12.0f * flight - 25.0f * land));
    const ArmPose skyFist{175.0f, 8.0f, 0.0f};
    const ArmPose trailing{-60.0f, 25.0f, 30.0f};
    const ArmPose groundFist{40.0f, 10.0f, 5.0f};
    const ArmPose balance{-20.0f, 65.0f, 20.0f};
    SetArm(pose, kRight,
           Mix(Mix(Mix(ArmPose{}, ArmPose{-40.0f, 12.0f, 40.0f}, crouch), skyFist, flight), groundFist, land));
    SetArm(pose, kLeft, Mix(Mix(Mix(ArmPose{}, ArmPose{-40.0f, 12.0f, 40.0f}, crouch), trailing, flight),
                            balance, land));
    const LegPose bent{45.0f, 90.0f, 40.0f, 6.0f};
    SetLeg(pose, kLeft,
           Mix(Mix(Mix(LegPose{}, bent, crouch), LegPose{80.0f, 100.0f, 20.0f, 6.0f}, flight),
               LegPose{85.0f, 95.0f, 10.0f, 8.0f}, land));
    SetLeg(pose, kRight,
           Mix(Mix(Mix(LegPose{}, bent, crouch), LegPose{-25.0f, 60.0f, 0.0f, 4.0f}, flight),
               LegPose{-5.0f, 100.0f, -30.0f, 6.0f}, land));
}

void Slide(float t, Pose& pose) {
    // Dropped onto the hip, leaning back, lead leg out front, hands out for balance.
    const float down = Smooth(0.0f, 0.35f, t);
    Move(pose, BodyPart::Pelvis, {0.0f, -0.36f * down, 0.0f});
    Set(pose, BodyPart::Pelvis, Lean(-55.0f * down));
    Set(pose, BodyPart::Chest, Lean(10.0f * down));
    Set(pose, BodyPart::Head, Lean(35.0f * down));
    SetLeg(pose, kLeft, Mix(LegPose{}, LegPose{30.0f, 5.0f, 25.0f, 4.0f}, down));
    SetLeg(pose, kRight, Mix(LegPose{}, LegPose{5.0f, 135.0f, 10.0f, 10.0f}, down));
    SetArm(pose, kLeft, Mix(ArmPose{}, ArmPose{20.0f, 70.0f, 15.0f}, down));
    SetArm(pose, kRight, Mix(ArmPose{}, ArmPose{70.0f, 40.0f, 25.0f}, down));
}

void Spin(float t, Pose& pose) {
    // A full turn on the spot with a little hop, arms flung out.
    const float turn = Smooth(0.0f, 1.0f, t);
    const float out = Hold(t, 0.0f, 0.25f, 0.7f, 1.0f);
    Move(pose, BodyPart::Pelvis, {0.0f, 0.1f * std::sin(glm::pi<float>() * t), 0.0f});
    Set(pose, BodyPart::Pelvis, Turn(360.0f * turn));
    Set(pose, BodyPart::Head, Tilt(8.0f * out));
    for (const Side* side : {&kLeft, &kRight}) {
        SetArm(pose, *side, Mix(ArmPose{}, ArmPose{10.0f, 80.0f, 15.0f}, out));
        SetLeg(pose, *side, Mix(LegPose{}, LegPose{side->out < 0 ? 25.0f : 0.0f, 50.0f, 10.0f, 4.0f}, out));
    }
}

// A straight punch thrown from the guard. `lead` punches, the other arm
// stays up; the chest turns into it. Impact (fully extended) at 0.4.
void Punch(float t, Pose& pose, const Side& lead, float chestTurn) {
    const float load = Hold(t, 0.0f, 0.2f, 0.2f, 0.32f);
    const float strike = Hold(t, 0.28f, 0.4f, 0.55f, 0.95f);
    Move(pose, BodyPart::Pelvis, {0.0f, -0.06f, 0.0f});  // as low as the fighting stance
    Set(pose, BodyPart::Pelvis, Turn(-0.4f * chestTurn * strike));
    Set(pose, BodyPart::Chest, Turn(chestTurn * strike - 0.3f * chestTurn * load) * Lean(12.0f + 6.0f * strike));
    Set(pose, BodyPart::Head, Lean(-10.0f));
    const Side& guard = lead.out < 0.0f ? kRight : kLeft;
    SetArm(pose, guard, kGuard);
    SetArm(pose, lead, Mix(Mix(kGuard, ArmPose{40.0f, 14.0f, 125.0f}, load), ArmPose{92.0f, 4.0f, 0.0f}, strike));
    SetLeg(pose, kLeft, {kStance.swing + 10.0f, kStance.knee, kStance.ankle, kStance.spread});
    SetLeg(pose, kRight, {kStance.swing - 14.0f, kStance.knee, kStance.ankle, kStance.spread});
}

void Attack1(float t, Pose& pose) { Punch(t, pose, kLeft, 22.0f); }
void Attack2(float t, Pose& pose) { Punch(t, pose, kRight, -30.0f); }

void AttackSpecial(float t, Pose& pose) {
    // Uppercut: sink low with the right fist drawn back, then drive up through
    // the hips, fist high, landing at 0.5; back to the guard by the end.
    const float sink = Hold(t, 0.0f, 0.38f, 0.42f, 0.5f);
    const float rise = Hold(t, 0.42f, 0.5f, 0.68f, 1.0f);
    Move(pose, BodyPart::Pelvis, {0.0f, -0.06f - 0.14f * sink + 0.1f * rise, 0.0f});
    Set(pose, BodyPart::Pelvis, Turn(20.0f * sink - 15.0f * rise));
    Set(pose, BodyPart::Chest, Turn(25.0f * sink - 30.0f * rise) * Lean(22.0f * sink - 12.0f * rise));
    Set(pose, BodyPart::Head, Lean(-10.0f - 12.0f * rise));
    SetArm(pose, kLeft, kGuard);
    SetArm(pose, kRight, Mix(Mix(kGuard, ArmPose{-35.0f, 15.0f, 80.0f}, sink), ArmPose{130.0f, 6.0f, 50.0f}, rise));
    const LegPose deep{45.0f, 80.0f, 30.0f, 8.0f};
    const LegPose tall{5.0f, 5.0f, -10.0f, 4.0f};
    SetLeg(pose, kLeft, Mix(Mix(kStance, deep, sink), tall, rise));
    SetLeg(pose, kRight, Mix(Mix(LegPose{kStance.swing - 14.0f, kStance.knee, kStance.ankle, kStance.spread},
                                 LegPose{-10.0f, 70.0f, 20.0f, 8.0f}, sink),
                             LegPose{-15.0f, 20.0f, -25.0f, 4.0f}, rise));
}

void Celebrate(float t, Pose& pose) {
    // Hopping with both fists up, pumping one then the other.
    const float hop = std::sin(glm::pi<float>() * t);
    Move(pose, BodyPart::Pelvis, {0.0f, 0.16f * hop * hop, 0.0f});
    Set(pose, BodyPart::Chest, Lean(-6.0f));
    Set(pose, BodyPart::Head, Lean(-14.0f) * Tilt(8.0f * Wave(t)));
    const float pump = Wave(t);
    SetArm(pose, kLeft, {165.0f, 22.0f, 25.0f + 25.0f * pump});
    SetArm(pose, kRight, {165.0f, 22.0f, 25.0f - 25.0f * pump});
    const float tuck = hop * hop;
    SetLeg(pose, kLeft, {30.0f * tuck, 55.0f * tuck, 15.0f * tuck, 4.0f});
    SetLeg(pose, kRight, {30.0f * tuck, 55.0f * tuck, 15.0f * tuck, 4.0f});
}

struct EventSpec {
    const char* name = nullptr;  // none when empty
    float time = 0.0f;
};

struct ClipSpec {
    const char* state;
    void (*sample)(float, Pose&);
    float length;
    bool loop;
    std::array<EventSpec, 4> events{};
};

// Baked samples per second of a clip at speed 1, at the least: two per frame
// at 60 frames a second, so a crowd member showing the nearest sample is
// never more than a quarter of a frame off its moment, and steps through its
// clip evenly. Sharp moves get more, to stay within the tolerance.
constexpr float kSamplesPerSecond = 120.0f;
constexpr rt::AnimationClip::Tolerance kTolerance{BodyClips::kToleranceDegrees, BodyClips::kToleranceMetres};

const ClipSpec kClips[] = {
    {"Idle", Idle, 2.0f, true},
    {"Idle_Fight", IdleFight, 0.8f, true},
    {"Run", Run, 0.6f, true, {{{"StepLeft", 0.45f}, {"StepRight", 0.95f}}}},
    {"Jump", Jump, 1.0f, false},
    {"Jump_Boss", JumpBoss, 1.0f, false},
    {"Slide", Slide, 0.5f, false},
    {"Spin", Spin, 0.6f, false},
    {"Attack_1", Attack1, 0.5f, false, {{{"AttackPoint", 0.4f}, {"AttackComplete", 1.0f}}}},
    {"Attack_2", Attack2, 0.5f, false, {{{"AttackPoint", 0.4f}, {"AttackComplete", 1.0f}}}},
    // The slow motion catches the wind-up just before the blow lands.
    {"Attack_Special", AttackSpecial, 0.8f, false,
     {{{"AttackSlowMo", 0.42f}, {"AttackPoint", 0.5f}, {"AttackPointSpecial", 0.5f}, {"AttackComplete", 1.0f}}}},
    {"Celebrate", Celebrate, 0.9f, true},
};
constexpr std::size_t kClipCount = std::size(kClips);

std::shared_ptr<rt::AnimationClip> MakeClip(const ClipSpec& entry) {
    auto clip = std::make_shared<rt::AnimationClip>(entry.state, entry.sample);
    for (const EventSpec& event : entry.events)
        if (event.name) clip->AddEvent(event.name, event.time);
    return clip;
}

// Built and baked on first use and shared by every body.
const std::array<std::shared_ptr<const rt::AnimationClip>, kClipCount>& SharedClips() {
    static const auto clips = [] {
        std::array<std::shared_ptr<const rt::AnimationClip>, kClipCount> built;
        for (std::size_t i = 0; i < kClipCount; ++i) {
            auto clip = MakeClip(kClips[i]);
            clip->Bake(kBodyPartCount, static_cast<int>(std::ceil(kClips[i].length * kSamplesPerSecond)), kTolerance);
            built[i] = std::move(clip);
        }
        return built;
    }();
    return clips;
}

const ClipSpec* FindEntry(std::string_view state) {
    for (const ClipSpec& entry : kClips)
        if (entry.state == state) return &entry;
    return nullptr;
}

}  // namespace

void BodyClips::AddStates(rt::Animator& animator) {
    const auto& clips = SharedClips();
    for (std::size_t i = 0; i < kClipCount; ++i)
        animator.AddState(kClips[i].state, clips[i], kClips[i].length, kClips[i].loop);
    animator.AddTrigger("Idle", rt::Animator::StringToHash("Idle"), 0.1f);
}

std::shared_ptr<const rt::AnimationClip> BodyClips::Baked(std::string_view state) {
    const ClipSpec* entry = FindEntry(state);
    return entry ? SharedClips()[static_cast<std::size_t>(entry - kClips)] : nullptr;
}

std::shared_ptr<const rt::AnimationClip> BodyClips::Unbaked(std::string_view state) {
    const ClipSpec* entry = FindEntry(state);
    return entry ? MakeClip(*entry) : nullptr;
}

/*
 * Gathers stateless helpers for canvas fades, dates, rounding, angles, layers, particles,
 * renderers and timed changes of colour or pose. The timed changes come in two kinds: routines
 * started on an owner component, which check their objects again as they go, and tweens, whose
 * goal is read once at the call. A routine that finds an object gone stops without calling its
 * completion callback.
 */
#include "game/foundation/FrameworkUtility.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

#include <glm/gtx/compatibility.hpp>

#include <cmath>

void FrameworkUtility::SetActive(rt::CanvasGroup* canvasGroup, bool isActive, float fadeTime) {
    if (!canvasGroup) return;
    // An earlier fade on this group would keep writing alpha against the new one. It can be found
    // here because the fade below names the group as its target.
    rt::Tweens::Kill(canvasGroup);
    const float alpha = isActive ? 1.0f : 0.0f;
    // Touches follow at once: a screen that is fading out is already out of the way.
    canvasGroup->SetBlocksRaycasts(isActive);
    if (fadeTime <= 0.0f) {
        canvasGroup->SetAlpha(alpha);
        return;
    }
    // The group may be destroyed in mid-fade, so the tween holds a Ref and tests it at each read
    // and write.
    rt::Ref<rt::CanvasGroup> group = canvasGroup;
    // Real time: a UI fade must finish in slow motion and while the game is paused.
    rt::Tween::To([group] { return group ? group->alpha() : 0.0f; },
                  [group](const float& a) {
                      if (group) group->SetAlpha(a);
                  },
                  alpha, fadeTime)
        .SetTarget(canvasGroup)
        .SetRealTime();
}

std::chrono::days FrameworkUtility::GetTimeSpan(const rt::DateTime& to, const rt::DateTime& from) {
    return std::chrono::days(rt::DateTime::DaysBetweenCalendarDates(to, from));
}

int FrameworkUtility::RoundToMultipleOfFive(int n) {
    if (n < 0) {
        rt::Log::Error("number is negative");
        return -1;
    }
    if (n == 0) return 5;
    // Rounds up through integer division: 11 gives 15 / 5 * 5 = 15, and 10 gives 14 / 5 * 5 = 10.
    // Zero would stay 0 here, which is why it is answered with 5 above.
    return (n + 4) / 5 * 5;
}

float FrameworkUtility::WrapAngle(float angle) {
    // For angles from 0 upwards the result lies above -180 and up to 180: 270 becomes -90, and 540
    // becomes 180.
    angle = std::fmod(angle, 360.0f);
    return angle > 180.0f ? angle - 360.0f : angle;
}

void FrameworkUtility::Log(const std::exception& exception) { rt::Log::Error("[Exception]{0}", exception.what()); }

void FrameworkUtility::SetLayerRecursively(rt::Transform* parent, int layer) {
    if (!parent) return;
    parent->gameObject().SetLayer(layer);
    for (rt::Transform* child : parent->children()) SetLayerRecursively(child, layer);
}

void FrameworkUtility::RestartParticleSystem(rt::ParticleSystem* ps) {
    if (!ps) return;
    ps->Stop();
    ps->Play();
}

void FrameworkUtility::RestartParticleSystem(rt::ParticleSystem* ps, const glm::vec3& position,
                                             const glm::quat& rotation) {
    if (!ps) return;
    // The system moves before it restarts, so that the new run begins at the new place.
    ps->transform().SetPositionAndRotation(position, rotation);
    RestartParticleSystem(ps);
}

void FrameworkUtility::SetColor(rt::MeshRenderer* renderer, const glm::vec4& color) {
    if (renderer) renderer->SetColor(color);
}

void FrameworkUtility::ChangeTextureProp(rt::MeshRenderer* renderer, rt::TextureId texture) {
    if (renderer) renderer->SetTexture(texture);
}

namespace {

rt::Routine LerpColorRoutine(rt::Ref<rt::MeshRenderer> renderer, glm::vec4 color1, glm::vec4 color2, float duration,
                             std::function<void()> onCompleted) {
    float t = 0.0f;
    while (t < 1.0f) {
        t += rt::Time::deltaTime() / duration;
        if (!renderer) co_return;
        // The blend eases in and out: t = 0.25 gives about 0.16. smoothstep clamps t, so a last
        // step past 1 still ends exactly on color2.
        renderer->SetColor(glm::mix(color1, color2, glm::smoothstep(0.0f, 1.0f, t)));
        co_await rt::NextFrame{};
    }
    // A wait follows the last colour step, so the callback comes one frame after the final colour
    // is set.
    if (onCompleted) onCompleted();
}

rt::Routine MoveToTargetRoutine(rt::Ref<rt::Transform> origin, rt::Ref<rt::Transform> target, float duration,
                                float delay, std::function<void()> onCompleted) {
    co_await rt::WaitSeconds{delay};
    // Either object may have been destroyed during the delay, so both are checked before the start
    // is read.
    if (!origin || !target) co_return;
    // The start is taken after the delay, so a move made meanwhile is respected. The target's
    // position is read at each step instead, so a moving target is followed and met where it
    // stands at the end.
    const glm::vec3 start = origin->position();
    float t = 0.0f;
    while (t < 1.0f) {
        t += rt::Time::deltaTime() / duration;
        if (!origin || !target) co_return;
        const float blend = glm::clamp(glm::smoothstep(0.0f, 1.0f, t), 0.0f, 1.0f);
        origin->SetPosition(glm::mix(start, target->position(), blend));
        co_await rt::NextFrame{};
    }
    if (onCompleted) onCompleted();
}

rt::Routine SmoothLookAtRoutine(rt::Ref<rt::Transform> tf, rt::Ref<rt::Transform> target, float duration,
                                std::function<void()> onCompleted) {
    float t = 0.0f;
    while (t < 1.0f) {
        t += rt::Time::deltaTime() / duration;
        if (!tf || !target) co_return;
        const glm::vec3 direction = target->position() - tf->position();
        // Two objects at the same point give no direction to look in. The turn is skipped for that
        // frame while time still runs on.
        if (glm::dot(direction, direction) > 1e-12f) {
            const glm::quat look = rt::rotation::LookRotation(direction);
            // Each step starts from the current rotation, not the first one, so the turn closes
            // faster than t suggests: with a still target, steps at 0.25 and 0.5 leave 0.75 and
            // then 0.375 of the angle. At t = 1 it faces the target fully.
            tf->SetRotation(glm::slerp(tf->rotation(), look, glm::clamp(t, 0.0f, 1.0f)));
        }
        co_await rt::NextFrame{};
    }
    if (onCompleted) onCompleted();
}

}  // namespace

rt::RoutineHandle FrameworkUtility::LerpColor(rt::Component* owner, rt::MeshRenderer* renderer,
                                              const glm::vec4& color1, const glm::vec4& color2, float duration,
                                              std::function<void()> OnCompleted) {
    return rt::StartRoutine(owner, LerpColorRoutine(renderer, color1, color2, duration, std::move(OnCompleted)));
}

rt::RoutineHandle FrameworkUtility::MoveToTarget(rt::Component* owner, rt::Transform* origin, rt::Transform* target,
                                                 float duration, float delay, std::function<void()> OnCompleted) {
    return rt::StartRoutine(owner, MoveToTargetRoutine(origin, target, duration, delay, std::move(OnCompleted)));
}

rt::RoutineHandle FrameworkUtility::SmoothLookAtInSeconds(rt::Component* owner, rt::Transform* tf,
                                                          rt::Transform* target, float damping, float duration,
                                                          std::function<void()> OnCompleted) {
    (void)damping;
    return rt::StartRoutine(owner, SmoothLookAtRoutine(tf, target, duration, std::move(OnCompleted)));
}

void FrameworkUtility::DoTransform(rt::Transform* tf, rt::Transform* target, float duration, float delay,
                                   std::function<void()> OnCompleted) {
    // The goal is fixed at the call, so a target that moves later is not followed, unlike in
    // MoveToTarget. The target is read without a check and must not be null.
    rt::Tween::Move(tf, target->position(), duration).SetDelay(delay);
    auto rotation = rt::Tween::Rotate(tf, target->rotation(), duration).SetDelay(delay);
    // Move and rotation share duration and delay, so the callback hangs on just one of them and is
    // not called twice.
    if (OnCompleted) rotation.OnComplete(std::move(OnCompleted));
}

void FrameworkUtility::DoLocalTransform(rt::Transform* tf, rt::Transform* target, float duration, float delay,
                                        std::function<void()> OnCompleted) {
    // The target's local pose is copied as it stands. The two meet in the world only if their
    // parents' transforms agree, as with siblings.
    rt::Tween::LocalMove(tf, target->localPosition(), duration).SetDelay(delay);
    auto rotation = rt::Tween::LocalRotate(tf, target->localRotation(), duration).SetDelay(delay);
    if (OnCompleted) rotation.OnComplete(std::move(OnCompleted));
}

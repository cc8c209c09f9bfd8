/*
 * Moves a two-part rig: the root eases after playerTargetTF in the physics step, while canFollow
 * is set and the level has started, and the pivot is tweened between poses. Loading a level stops
 * the following and resets both parts, level start turns it on, and the castle move turns it off
 * again. OnPlayerJump lowers lerpSpeedVertical, which OnUpdate reads, so the root lags along the
 * road until the speed is restored.
 */
#include "game/flow/CameraController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/flow/GameManager.h"
#include "game/foundation/FrameworkUtility.h"

#include <algorithm>

namespace {

// Seconds the camera takes to settle on the castle battle.
constexpr float kCastleMoveTime = 1.0f;

}  // namespace

void CameraController::Enabled() {
    // Enabling can happen more than once; the flag keeps the rig from registering twice and keeps
    // the first parent as the one OnLevelLoad returns to.
    if (registered_) return;
    registered_ = true;
    GameManager::Instance()->AddLevelHandler(this);
    cachedCameraParent = transform().parent();
}

void CameraController::PhysicsStep() {
    if (canFollow && GameManager::Instance()->IsLevelStart()) OnUpdate(rt::Time::fixedDeltaTime());
}

void CameraController::OnLevelLoad(int level) {
    (void)level;
    canFollow = false;
    transform().SetParent(cachedCameraParent.get(), false);
    transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    ToPose(pivotStartTF.get(), 0.5f, nullptr);
    Zoom(70.0f, 0.5f);
}

void CameraController::OnLevelStart(int level) {
    (void)level;
    canFollow = true;
}

void CameraController::OnUpdate(float deltaTime) {
    if (!playerTargetTF) return;
    const glm::vec3 target = playerTargetTF->position();
    const glm::vec3 current = transform().position();
    // The share of the gap closed in this step, capped at 1 so a long step cannot overshoot. With
    // a step of 0.02 s, speed 6 closes 0.12 of it and speed 10 closes 0.2.
    const float across = std::clamp(lerpSpeedHorizontal * deltaTime, 0.0f, 1.0f);
    const float along = std::clamp(lerpSpeedVertical * deltaTime, 0.0f, 1.0f);
    const float x = current.x + (target.x + offset.x - current.x) * across;
    const float z = current.z + (target.z + offset.z - current.z) * along;
    // The height is fixed, so a target that leaps does not lift the rig; the y of target and
    // offset goes unused.
    transform().SetPosition({x, 0.5f, z});
}

void CameraController::ToPose(rt::Transform* pose, float duration, Action OnCompleted) {
    // With no pivot or pose nothing is tweened and OnCompleted is not called, so a caller waiting
    // on it would not continue.
    if (!pivotTF || !pose) return;
    FrameworkUtility::DoLocalTransform(pivotTF.get(), pose, duration, 0.0f, std::move(OnCompleted));
}

void CameraController::DoTransformInGame(Action OnCompleted) { ToPose(pivotInGameTF.get(), 0.5f, std::move(OnCompleted)); }
void CameraController::DoTransformToMerge(Action OnCompleted) { ToPose(pivotMergeTF.get(), 0.5f, std::move(OnCompleted)); }
void CameraController::DoTransformJumpToStage(Action OnCompleted) {
    ToPose(pivotJumpToStageTF.get(), 0.5f, std::move(OnCompleted));
}
void CameraController::DoTransformFollowBoss(Action OnCompleted) {
    ToPose(pivotFollowBossTF.get(), 0.5f, std::move(OnCompleted));
}
void CameraController::DoTransformViewBoss(float duration, Action OnCompleted) {
    ToPose(pivotViewTF.get(), duration, std::move(OnCompleted));
}

void CameraController::DoTransformFight(std::span<const CameraFraming::Sphere> subjects, Action OnCompleted,
                                        float duration) {
    rt::Transform* pose = GameManager::Instance()->GetCameraFightTransform();
    if (!pivotTF || !pose) return;
    const glm::quat rotation = pose->rotation();
    glm::vec3 position = pose->position();
    // The rotation comes from the pose either way; without a camera or subjects its position is
    // kept too. The height is held to at least 1 so the aspect never divides by zero.
    if (camera && !subjects.empty()) {
        const float aspect = static_cast<float>(rt::Screen::width()) / static_cast<float>(std::max(rt::Screen::height(), 1));
        position = CameraFraming::Fit(rotation, subjects, camera->fieldOfView(), aspect);
    }
    // In real time: a slow-motion blow must not leave the camera behind.
    rt::Tween::Move(pivotTF.get(), position, duration).SetRealTime();
    // Both tweens last equally long, so the callback hangs on the turn alone and runs once.
    auto turn = rt::Tween::Rotate(pivotTF.get(), rotation, duration).SetRealTime();
    if (OnCompleted) turn.OnComplete(std::move(OnCompleted));
}

void CameraController::DoTransformCastle(Action OnCompleted) {
    // Following must end first, or the physics step would pull the root back towards the player
    // against the move below.
    canFollow = false;
    if (const rt::Transform* foot = GameManager::Instance()->GetBossStageTransform())
        rt::Tween::Move(&transform(), {0.0f, 0.5f, foot->position().z}, kCastleMoveTime);
    ToPose(pivotCastleTF.get(), kCastleMoveTime, std::move(OnCompleted));
}

void CameraController::Zoom(float fov, float duration) {
    rt::Camera* cam = camera.get();
    if (!cam) return;
    rt::Tween::To([cam] { return cam->fieldOfView(); }, [cam](const float& v) { cam->SetFieldOfView(v); }, fov,
                  duration)
        .SetTarget(cam);
}

void CameraController::Shake() {
    if (!camera) return;
    rt::Tween::ShakePosition(&camera->transform(), 1.0f, glm::vec3(1.0f), 30, 90.0f, true)
        .SetRealTime()
        .SetEase(rt::Ease::InQuart);
}

void CameraController::OnSpeedUpStart() {
    if (stretch_FX) stretch_FX->SetActive(true);
}

void CameraController::OnSpeedUpComplete() {
    if (stretch_FX) stretch_FX->SetActive(false);
}

void CameraController::OnJump() {
    if (!pivotTF) return;
    const float y = pivotTF->localPosition().y;
    rt::Sequence::Create()
        .Append(rt::Tween::LocalMoveY(pivotTF.get(), y + 2.0f, 0.5f))
        .Append(rt::Tween::LocalMoveY(pivotTF.get(), y, 0.5f));
}

void CameraController::OnPlayerJump() {
    // A second jump while the first one's lift runs would cache the reduced
    // speed as the one to restore, and lower the pivot to a raised height.
    if (!pivotTF || playerJumpRunning_) return;
    playerJumpRunning_ = true;
    // Saved before the cut so restore has the full value: 10 drops to 3.5, and a 0.02 s step then
    // closes 0.07 of the gap instead of 0.2.
    cachedLerpSpeedVertical_ = lerpSpeedVertical;
    lerpSpeedVertical *= 0.35f;
    const float y = pivotTF->localPosition().y;
    auto restore = [this] { lerpSpeedVertical = cachedLerpSpeedVertical_; };
    // Both timers are bound to the rig, so they die with it.
    rt::Sequence::Create()
        .Append(rt::Tween::LocalMoveY(pivotTF.get(), y + 5.0f, 0.75f))
        .Append(rt::Tween::LocalMoveY(pivotTF.get(), y, 0.75f).OnComplete(restore))
        .SetTarget(this);
    // The 1.5 s match the two 0.75 s lifts. Only this timer clears playerJumpRunning_ and so
    // admits the next jump.
    rt::Tweens::DelayedCall(this, 1.5f, rt::Clock::Real, [this, restore] {
        restore();
        playerJumpRunning_ = false;
    });
}

void CameraController::LookAtPlayer(rt::Transform* target, Action OnCompleted) {
    // Two routines would both write the pivot's rotation each frame, so a new look replaces the
    // running one.
    rt::StopRoutine(lookAt_);
    lookAt_ = rt::StartRoutine(this, I_LookAtPlayer(target, std::move(OnCompleted)));
}

rt::Routine CameraController::I_LookAtPlayer(rt::Ref<rt::Transform> target, Action OnCompleted) {
    float t = 0.0f;
    while (t < 1.0f) {
        // t reaches 1 after two seconds. Each slerp starts from the present rotation and a fresh
        // direction, so the turn tracks a moving target and faces it fully at the end.
        t += rt::Time::deltaTime() / 2.0f;
        if (pivotTF && target) {
            const glm::vec3 direction = target->position() - pivotTF->position();
            // A target within 0.0001 of the pivot gives no usable direction, so that frame's turn
            // is skipped while t still advances.
            if (glm::dot(direction, direction) > 1e-8f)
                pivotTF->SetRotation(glm::slerp(pivotTF->rotation(), rt::rotation::LookRotation(direction),
                                                std::min(t, 1.0f)));
        }
        co_await rt::NextFrame{};
    }
    if (OnCompleted) OnCompleted();
}

#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Routines.h"
#include "game/flow/CameraFraming.h"
#include "game/flow/ILevelHandler.h"
#include "game/foundation/SceneSingleton.h"

#include <glm/vec3.hpp>

#include <functional>
#include <span>

namespace rt {
class Camera;
class GameObject;
class Transform;
}  // namespace rt

// The camera rig: its own transform follows the crowd along the road; its
// pivot child carries the camera and is tweened between authored poses for
// the phases of a level.
class CameraController : public SceneSingleton<CameraController>, public ILevelHandler {
public:
    using Action = std::function<void()>;

    rt::Ref<rt::Transform> pivotTF;
    rt::Ref<rt::Transform> pivotStartTF;
    rt::Ref<rt::Transform> pivotInGameTF;
    rt::Ref<rt::Transform> pivotMergeTF;
    rt::Ref<rt::Transform> pivotJumpToStageTF;
    rt::Ref<rt::Transform> pivotFollowBossTF;
    rt::Ref<rt::Transform> pivotViewTF;
    rt::Ref<rt::Transform> pivotCastleTF;
    rt::Ref<rt::Transform> playerTargetTF;
    rt::Ref<rt::Camera> camera;
    glm::vec3 offset{0.0f, 0.0f, 0.0f};
    float lerpSpeedHorizontal = 6.0f;
    float lerpSpeedVertical = 10.0f;
    bool canFollow = false;
    rt::Ref<rt::GameObject> stretch_FX;
    rt::Ref<rt::Transform> cachedCameraParent;

    void OnLevelLoad(int level) override;
    void OnLevelStart(int level) override;
    void OnLevelSuccess(int level) override { (void)level; }
    void OnLevelFail(int level) override { (void)level; }

    void OnUpdate(float deltaTime);

    void DoTransformInGame(Action OnCompleted = nullptr);
    void DoTransformToMerge(Action OnCompleted = nullptr);
    void DoTransformJumpToStage(Action OnCompleted = nullptr);
    void DoTransformFollowBoss(Action OnCompleted = nullptr);
    void DoTransformViewBoss(float duration, Action OnCompleted = nullptr);
    void DoTransformFight(Action OnCompleted = nullptr);
    // The castle battle: the rig leaves the crowd and settles on the middle of
    // the road at the foot of the battlefield, the pivot takes the castle pose.
    void DoTransformCastle(Action OnCompleted = nullptr);
    // The fight pose looks the way the road's camera-fight point looks, from
    // as near as holds every subject (the fighters, at their sizes) in the
    // picture; over `duration` seconds.
    void DoTransformFight(std::span<const CameraFraming::Sphere> subjects, Action OnCompleted = nullptr,
                          float duration = 0.5f);

    void Zoom(float fov, float duration);
    void Shake();
    void OnSpeedUpStart();
    void OnSpeedUpComplete();
    void OnJump();
    void OnPlayerJump();
    void LookAtPlayer(rt::Transform* target, Action OnCompleted = nullptr);

protected:
    void Enabled() override;
    void PhysicsStep() override;

private:
    void ToPose(rt::Transform* pose, float duration, Action OnCompleted);
    rt::Routine I_LookAtPlayer(rt::Ref<rt::Transform> target, Action OnCompleted);

    bool registered_ = false;
    float cachedLerpSpeedVertical_ = 0.0f;
    bool playerJumpRunning_ = false;  // from OnPlayerJump until its 1.5 s restore
    rt::RoutineHandle lookAt_;
};

/*
 * Builds the camera's object tree and connects it to a CameraController. Under a scene parent sits
 * the rig, and under the rig lie a row of empty pose objects and one moving pivot that carries the
 * camera and the speed lines. The poses and the pivot share a parent, so a pose's local values can
 * be applied to the pivot directly. The rig is switched off during the wiring and on again as the
 * last step.
 */
#include "game/prefabs/CameraRig.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/flow/CameraController.h"

namespace {

// Makes an empty object that only holds a position and an angle relative to the rig, so the poses
// travel with it.
rt::Transform* Pose(const char* name, rt::Transform& rig, glm::vec3 position, glm::vec3 euler) {
    rt::Transform& pose = rt::GameObject::Create(name, &rig)->transform();
    pose.SetLocalPosition(position);
    pose.SetLocalEulerAngles(euler);
    return &pose;
}

// Thin white streaks rushing past the lens while the crowd is sped up.
rt::GameObject* SpeedLines(rt::Transform& pivot) {
    rt::ParticleSettings lines;
    lines.looping = true;
    // At 60 a second and at most 0.5 seconds of life, about 30 streaks are alive at once, well
    // below the cap of 60.
    lines.emissionRate = 60.0f;
    lines.startColor = {1.0f, 1.0f, 1.0f, 0.7f};
    lines.startSize = {0.05f, 0.1f};
    // Negative speeds send the streaks backwards along the emitter's axis. They cover between 6.6
    // and 15 units in their lifetime, against the 12 units between the emitter and the pivot.
    lines.startSpeed = {-30.0f, -22.0f};
    lines.startLifetime = {0.3f, 0.5f};
    lines.gravity = 0.0f;
    lines.shapeRadius = 4.0f;
    lines.coneAngle = 5.0f;
    lines.maxParticles = 60;
    rt::GameObject* fx = rt::GameObject::Create("Stretch_FX", &pivot);
    fx->transform().SetLocalPosition({0.0f, 0.0f, 12.0f});
    fx->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    fx->AddComponent<rt::ParticleSystem>(lines);
    fx->SetActive(false);
    return fx;
}

}  // namespace

// The target is stored without being used here, so null is accepted.
CameraController* BuildCameraRig(rt::Transform* followTarget) {
    rt::Transform& parent = rt::GameObject::Create("CameraParent")->transform();
    rt::GameObject* rig = rt::GameObject::Create("CameraRig", &parent);
    rig->SetActive(false);  // wired before it registers with the game manager
    rig->transform().SetLocalPosition({0.0f, 0.5f, 0.0f});

    rt::Transform& rigTf = rig->transform();
    rt::Transform* start = Pose("PivotStart", rigTf, {0.0f, 8.5f, -10.5f}, {28.0f, 0.0f, 0.0f});
    rt::Transform* inGame = Pose("PivotInGame", rigTf, {0.0f, 13.0f, -13.5f}, {38.0f, 0.0f, 0.0f});
    rt::Transform* merge = Pose("PivotMerge", rigTf, {0.0f, 15.0f, -12.0f}, {45.0f, 0.0f, 0.0f});
    rt::Transform* jump = Pose("PivotJumpToStage", rigTf, {0.0f, 9.0f, -15.0f}, {22.0f, 0.0f, 0.0f});
    rt::Transform* followBoss = Pose("PivotFollowBoss", rigTf, {0.0f, 12.0f, -18.0f}, {28.0f, 0.0f, 0.0f});
    // The one pose off the centre line, 7 units to the side and turned by 30 degrees.
    rt::Transform* view = Pose("PivotView", rigTf, {7.0f, 5.0f, -9.0f}, {15.0f, -30.0f, 0.0f});
    rt::Transform* castle = Pose("PivotCastle", rigTf, {0.0f, 11.0f, -8.0f}, {17.0f, 0.0f, 0.0f});

    rt::GameObject* pivot = rt::GameObject::Create("Pivot", &rigTf);
    // Starts the pivot exactly on the start pose, so the first frame needs no move.
    pivot->transform().SetLocalPosition(start->localPosition());
    pivot->transform().SetLocalRotation(start->localRotation());
    rt::GameObject* cameraObject = rt::GameObject::Create("Main Camera", &pivot->transform());
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<rt::Camera>();
    camera->SetFieldOfView(70.0f);
    camera->SetFarClipPlane(400.0f);

    auto* controller = rig->AddComponent<CameraController>();
    controller->pivotTF = &pivot->transform();
    controller->pivotStartTF = start;
    controller->pivotInGameTF = inGame;
    controller->pivotMergeTF = merge;
    controller->pivotJumpToStageTF = jump;
    controller->pivotFollowBossTF = followBoss;
    controller->pivotViewTF = view;
    controller->pivotCastleTF = castle;
    controller->playerTargetTF = followTarget;
    controller->camera = camera;
    controller->stretch_FX = SpeedLines(pivot->transform());
    // Must stay after the last assignment, or the controller could wake with unset pivots.
    rig->SetActive(true);
    return controller;
}

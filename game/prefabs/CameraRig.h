#pragma once

class CameraController;
namespace rt {
class Transform;
}

// The camera rig: a parent in the scene, the follow point with the
// controller, its pivot carrying the main camera, the authored poses beside
// the pivot, and the speed-lines effect.
CameraController* BuildCameraRig(rt::Transform* followTarget);

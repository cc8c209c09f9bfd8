#pragma once

class CameraController;
namespace rt {
class Transform;
}

// The camera rig: a parent in the scene, the follow point with the
// controller, its pivot carrying the main camera, the authored poses beside
// the pivot, and the speed-lines effect. The follow target may also be given
// later (playerTargetTF), as the game scene does to make the rig before the crowd.
CameraController* BuildCameraRig(rt::Transform* followTarget);

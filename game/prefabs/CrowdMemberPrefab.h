#pragma once
#include "engine/core/Prefab.h"

class PoolAsset;

// The crowd member template ("Player_Entity"): the character and its
// companions on a rigid body with a solid capsule, the sensor trigger that
// neutral runners notice the crowd with, a blob shadow, two running trails,
// a shield effect and the body container, wearing the plain body.
class CrowdMemberPrefab {
public:
    static constexpr float kHeight = 1.8f;
    static constexpr float kSensorRadius = 0.55f;
    // The colliders start this far above the feet: members are held on the
    // road by their movement, not by the ground, and a crowd resting on the
    // road's collider would cost a contact per member every physics step.
    static constexpr float kGroundClearance = 0.2f;
    static const rt::Prefab& Template();
    static rt::GameObject* Build(rt::Transform* parent);
};

// The pool rows of the runner's characters: Player_Entity and Character,
// both the crowd member.
void RegisterRunnerPrefabs(PoolAsset& poolAsset);

#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"

// The boss template ("Boss"): a hulking figure on the humanoid rig facing
// down the road at the fighter (-z), with two models: a brute for the
// NORMAL mode and a horned, armoured one for HARD. Each model has its
// animator (the body's states plus the boss's three attacks) and a ragdoll
// of eleven jointed bones; one landing trigger rides on the active model's
// pelvis. Four skins, each a colour and a matching body texture.
class BossTemplate {
public:
    static constexpr float kNormalScale = 3.0f;
    static constexpr float kHardScale = 3.5f;

    static const rt::Prefab& Template();
    static rt::GameObject* Build(rt::Transform* parent);
};

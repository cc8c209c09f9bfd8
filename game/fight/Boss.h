#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/MaterialLibrary.h"
#include "game/fight/BossCollisionController.h"
#include "game/fight/BossVisualData.h"
#include "game/fight/CharacterRagdoll.h"
#include "game/fight/HitFlash.h"
#include "game/runner/CharacterAnimator.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

// The big enemy at the end of a normal level: plays its fight states, wears
// a random skin, carries one model per game mode and is thrown away as a
// ragdoll when the player wins.
class Boss : public rt::Component {
public:
    // A material of the run's assets shared by both models; kNoMaterial
    // where there are none (headless runs), and then skins change nothing.
    static constexpr rt::MaterialId kNoMaterial = ~rt::MaterialId{0};
    rt::MaterialId body_Mat = kNoMaterial;
    std::vector<BossVisualData> bossVisualDatasList;
    std::vector<std::string> attackKeys;
    rt::Ref<rt::GameObject> model1, model2;
    rt::Ref<rt::Transform> bossCollisionTF1, bossCollisionTF2;
    rt::Ref<CharacterRagdoll> ragdoll1, ragdoll2;
    rt::Ref<CharacterAnimator> animatorHolder1, animatorHolder2;
    rt::Ref<rt::Transform> root_TF1, root_TF2;
    // Per model: feet to the top of the head standing, in world units.
    float standingHeight1 = 0.0f, standingHeight2 = 0.0f;
    rt::Ref<BossCollisionController> bossCollision;
    rt::Ref<rt::GameObject> fakeShadow;
    // Lights the boss up where a punch lands.
    rt::Ref<HitFlash> hitFlash;

    // The active model's set, chosen by SetModel.
    rt::Ref<rt::GameObject> currentModel;
    rt::Ref<rt::Transform> bossCollisionTF;
    rt::Ref<CharacterRagdoll> ragdoll;
    rt::Ref<CharacterAnimator> animatorHolder;
    rt::Ref<rt::Transform> root_TF;
    float standingHeight = 0.0f;

    BossVisualData bossVisualData;
    int currentKeyHash = 0;
    int attackIndex = -1;

    // 0: the NORMAL model; anything else: the HARD one.
    void SetModel(int index);
    void Reset();
    void RandomSkin();
    void Idle();
    void Idle_Fight();
    // The next ordinary attack of attackKeys, in turn.
    void Attack();
    void AttackSpecial();
    void Celebrate();
    void StopAttack();
    void Force(const glm::vec3& force);
    void Disable();

protected:
    void Created() override { Reset(); }
    // The landing trigger rides on the active model's body point, so it
    // lands wherever the ragdoll does.
    void PhysicsStep() override;

private:
    void PlayState(int hash);
};

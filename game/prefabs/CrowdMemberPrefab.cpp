/*
 * Builds one member of the crowd and registers it with the pool. The root carries the physics body
 * and the game components, while the visible figure hangs below it as a pivot, an outfit holder
 * and an instantiated outfit. PlayerEntity gets pointers to the other parts, so it is wired after
 * the colliders, the shadow and the animation exist. Two pool types share the one prefab.
 */
#include "game/prefabs/CrowdMemberPrefab.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderAssets.h"
#include "game/fight/CharacterFight.h"
#include "game/foundation/Layers.h"
#include "game/foundation/PoolAsset.h"
#include "game/foundation/Tags.h"
#include "game/prefabs/OutfitPrefabs.h"
#include "game/runner/CharacterAnimation.h"
#include "game/runner/CharacterOutfit.h"
#include "game/runner/CharacterRun.h"
#include "game/runner/PlayerEntity.h"
#include <string>

namespace {
constexpr float kHalfHeight = CrowdMemberPrefab::kHeight * 0.5f;
// The capsule is shortened from below only: its foot hangs at the ground clearance and its top
// stays at the full height. If the height were 1.8 and the clearance 0.1, it would be 1.7 tall and
// centred at 0.95.
constexpr float kColliderHeight = CrowdMemberPrefab::kHeight - CrowdMemberPrefab::kGroundClearance;
constexpr float kColliderCenter = CrowdMemberPrefab::kGroundClearance + 0.5f * kColliderHeight;

// Faint dust kicked up behind each foot while running.
rt::ParticleSystem* AddTrail(rt::Transform& parent, const char* name, float x) {
    rt::GameObject* trail = rt::GameObject::Create(name, &parent);
    trail->transform().SetLocalPosition({x, 0.05f, -0.2f});
    rt::ParticleSettings settings;
    settings.looping = true;
    // Stays silent until it is played, so a member that stands still raises no dust.
    settings.playOnAwake = false;
    settings.startColor = {1.0f, 1.0f, 1.0f, 0.6f};
    settings.startSize = {0.08f, 0.14f};
    settings.startSpeed = {0.3f, 0.6f};
    settings.startLifetime = {0.2f, 0.35f};
    settings.gravity = 0.0f;
    settings.emissionRate = 12.0f;
    settings.shapeRadius = 0.05f;
    settings.coneAngle = 30.0f;
    // At 12 a second and at most 0.35 seconds of life only about four or five are alive, so 8 is
    // enough. The cap counts per foot and per member, which matters in a large crowd.
    settings.maxParticles = 8;
    return trail->AddComponent<rt::ParticleSystem>(settings);
}

// A see-through bubble around the member while it is immortal.
rt::GameObject* AddShield(rt::Transform& parent) {
    rt::GameObject* shield = rt::GameObject::Create("FX_Shield", &parent);
    shield->transform().SetLocalPosition({0.0f, kHalfHeight, 0.0f});
    shield->transform().SetLocalScale(glm::vec3(2.3f));
    // Kept when there are no render assets, so the renderer still has a valid material id.
    rt::MaterialId material = rt::kDefaultMaterial;
    if (rt::RenderAssets* assets = rt::RenderAssets::Current()) {
        material = assets->materials.Find("CrowdShield");
        // An id at or past Count means the name is not stored yet. The first shield adds the
        // material and later ones share it.
        if (material >= assets->materials.Count()) {
            rt::Material bubble;
            bubble.name = "CrowdShield";
            bubble.unlit = true;
            bubble.transparent = true;
            material = assets->materials.Add(bubble);
        }
    }
    // The tint and its alpha of 0.3 are set on this renderer, not in the shared material, so one
    // shield can be recoloured without touching the others.
    shield->AddComponent<rt::MeshRenderer>(rt::MeshKind::Sphere, material)->SetColor({0.45f, 0.85f, 1.0f, 0.3f});
    shield->SetActive(false);
    return shield;
}
}  // namespace

// The static prefab is made on the first call and keeps its address until exit, which lets the
// pool hold a pointer to it.
const rt::Prefab& CrowdMemberPrefab::Template() {
    static const rt::Prefab prefab("Player_Entity", [](rt::Transform* parent) { return Build(parent); });
    return prefab;
}

rt::GameObject* CrowdMemberPrefab::Build(rt::Transform* parent) {
    rt::GameObject* root = rt::GameObject::Create("Player_Entity", parent);
    root->SetTag(std::string(Tags::Player));
    root->SetLayer(Layers::Default.Get());

    auto* body = root->AddComponent<rt::Rigidbody>();
    body->SetUseGravity(false);
    // Physics neither pushes nor pulls the member; it moves where the code puts it, while its
    // collider still takes part.
    body->SetIsKinematic(true);
    body->SetConstraints(rt::RigidbodyConstraints::FreezeRotation);
    auto* capsule = root->AddComponent<rt::CapsuleCollider>();
    capsule->SetRadius(PlayerEntity::kBodyRadius);
    capsule->SetHeight(kColliderHeight);
    capsule->SetCenter({0.0f, kColliderCenter, 0.0f});

    // A layer belongs to a whole object, so the sensor needs a child of its own to sit on a
    // different layer from the body's capsule. It has the same height and centre but its own
    // radius, and as a trigger it blocks nothing.
    rt::GameObject* sensorObject = rt::GameObject::Create("Sensor", &root->transform());
    sensorObject->SetLayer(Layers::PlayerToPlayer.Get());
    auto* sensor = sensorObject->AddComponent<rt::CapsuleCollider>();
    sensor->SetRadius(kSensorRadius);
    sensor->SetHeight(kColliderHeight);
    sensor->SetCenter({0.0f, kColliderCenter, 0.0f});
    sensor->SetIsTrigger(true);

    rt::GameObject* shadow = rt::GameObject::Create("Shadow", &root->transform());
    shadow->AddComponent<rt::BlobShadow>(0.45f, 0.35f);

    // The body turns about its middle when it somersaults.
    rt::GameObject* bodyPivot = rt::GameObject::Create("Body", &root->transform());
    bodyPivot->transform().SetLocalPosition({0.0f, kHalfHeight, 0.0f});
    rt::GameObject* outfit = rt::GameObject::Create("Outfit", &bodyPivot->transform());
    // Undoes the pivot's lift, so the outfit's origin is back at the root's ground level while
    // rotation still happens about the middle. The two offsets must stay equal and opposite.
    outfit->transform().SetLocalPosition({0.0f, -kHalfHeight, 0.0f});

    auto* animation = root->AddComponent<CharacterAnimation>();
    animation->animatorSetList = OutfitPrefabs::SetList();
    animation->outfitContainer = &outfit->transform();
    const rt::Prefab* plain = OutfitPrefabs::Get(AccessoryType::SET_0);
    // The plain outfit is put on at once, so a new member has a body and an animator from the
    // start.
    rt::GameObject* plainBody = plain->Instantiate(&outfit->transform());
    animation->currentSet = AccessoryType::SET_0;
    // Takes the animator of the new body together with the prefab it came from; both must belong
    // to the set named in currentSet.
    animation->Wear(plainBody->GetComponent<CharacterAnimator>(), plain);

    auto* entity = root->AddComponent<PlayerEntity>();
    entity->standingHeight = CrowdMemberPrefab::kHeight;
    entity->characterAnimation = animation;
    entity->characterOutfit = root->AddComponent<CharacterOutfit>();
    entity->characterRun = root->AddComponent<CharacterRun>();
    entity->characterFight = root->AddComponent<CharacterFight>();
    entity->cachedTransform = &root->transform();
    entity->cachedCollider = capsule;
    entity->cachedRigidbody = body;
    // Points to the same capsule as cachedCollider, so a change through either field affects both.
    // The sensor is the separate one.
    entity->physicsCol = capsule;
    entity->playerToPlayerCol = sensor;
    entity->fakeShadow = shadow;
    entity->FX_4_Move_Left = AddTrail(root->transform(), "FX_4_Move_Left", -0.15f);
    entity->FX_4_Move_Right = AddTrail(root->transform(), "FX_4_Move_Right", 0.15f);
    entity->FX_Shield = AddShield(root->transform());
    entity->body_TF = &bodyPivot->transform();
    // The three values agree with each other: 6 units at a speed of 6 take 1 second. Changing one
    // calls for adjusting the others.
    entity->slideDistance = 6.0f;
    entity->slideSpeed = 6.0f;
    entity->slideDuration = 1.0f;
    return root;
}

// Both types receive the same prefab, so a change to Build shows up in each of them.
void RegisterRunnerPrefabs(PoolAsset& poolAsset) {
    poolAsset.Add(PoolType::Player_Entity, &CrowdMemberPrefab::Template());
    poolAsset.Add(PoolType::Character, &CrowdMemberPrefab::Template());
}

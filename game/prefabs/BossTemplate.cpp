/*
 * Assembles the boss prefab: one root with the Boss component, two dressed and scaled humanoid
 * models of which one is active, a blob shadow and a landing trigger. Build adds the skins first,
 * because they set the material that BuildModel puts on both models. BuildModel then makes the
 * rig, adds the attack clips, dresses the body and hangs a dormant ragdoll on its bones. Build
 * stores both sets of parts on Boss in numbered fields and copies the first set into the current
 * ones. Textures and the material are looked up by name, so further bosses reuse them.
 */
#include "game/prefabs/BossTemplate.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "game/fight/Boss.h"
#include "game/fight/BossCollisionController.h"
#include "game/fight/CharacterRagdoll.h"
#include "game/foundation/Layers.h"
#include "game/foundation/Tags.h"
#include "game/character/BodyRig.h"
#include "game/prefabs/BossClips.h"
#include "game/runner/CharacterAnimator.h"

#include <glm/gtc/quaternion.hpp>

#include <array>
#include <string>

namespace {

using glm::vec3;
using glm::vec4;
using rt::MeshKind;

// A bone of the ragdoll: its part, the bone it hangs from and its mass.
struct Bone {
    BodyPart part;
    BodyPart parent;  // Count = the root bone
    float mass;
};

// Parents come before children: AddRagdoll connects each joint to a Rigidbody that an earlier row
// has added. The masses add up to 65, with 26 of it in pelvis and chest.
constexpr Bone kBones[] = {
    {BodyPart::Pelvis, BodyPart::Count, 12.0f},      {BodyPart::Chest, BodyPart::Pelvis, 14.0f},
    {BodyPart::Head, BodyPart::Chest, 5.0f},         {BodyPart::UpperArmLeft, BodyPart::Chest, 4.0f},
    {BodyPart::LowerArmLeft, BodyPart::UpperArmLeft, 3.0f}, {BodyPart::UpperArmRight, BodyPart::Chest, 4.0f},
    {BodyPart::LowerArmRight, BodyPart::UpperArmRight, 3.0f}, {BodyPart::UpperLegLeft, BodyPart::Pelvis, 6.0f},
    {BodyPart::LowerLegLeft, BodyPart::UpperLegLeft, 4.0f},   {BodyPart::UpperLegRight, BodyPart::Pelvis, 6.0f},
    {BodyPart::LowerLegRight, BodyPart::UpperLegRight, 4.0f},
};

// Hands and feet have no bone of their own: their shapes ride on the forearm and shin.
constexpr BodyPart kExtremities[] = {BodyPart::HandLeft, BodyPart::HandRight, BodyPart::FootLeft, BodyPart::FootRight};

// The name doubles as the key of the texture in the render assets, so it has to be unique.
struct Skin {
    const char* name;
    vec4 color;
};

constexpr std::array<Skin, 4> kSkins{{
    {"BossSkin_Purple", {0.52f, 0.24f, 0.78f, 1.0f}},
    {"BossSkin_Red", {0.86f, 0.2f, 0.2f, 1.0f}},
    {"BossSkin_Green", {0.26f, 0.62f, 0.3f, 1.0f}},
    {"BossSkin_Orange", {0.95f, 0.5f, 0.12f, 1.0f}},
}};

constexpr const char* kMaterialName = "BossBody";
constexpr vec4 kArmour{0.2f, 0.2f, 0.24f, 1.0f};
constexpr vec4 kBone{0.95f, 0.92f, 0.82f, 1.0f};
constexpr vec4 kAngryEye{1.0f, 0.2f, 0.1f, 1.0f};

// The body texture of a skin: the colour with darker tiger stripes, so the
// shape reads as muscle at a distance.
rt::Image StripedTexture(const vec4& color) {
    constexpr int kSize = 64;
    rt::Image image(kSize, kSize, 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Diagonal bands: 6 of each 18 texels are dark, and the pattern moves one texel
            // sideways every two rows. In row 0 the dark ones are x = 0 to 5, 18 to 23, 36 to 41
            // and 54 to 59.
            const bool stripe = ((x + y / 2) / 6) % 3 == 0;
            const float shade = stripe ? 0.55f : 1.0f;
            std::uint8_t* px = image.At(x, y);
            // Channels must lie in 0..1 to fit a byte: 0.52 gives 132, or 72 on a stripe.
            for (int c = 0; c < 3; ++c) px[c] = static_cast<std::uint8_t>(255.0f * color[c] * shade);
            px[3] = 255;
        }
    return image;
}

// Find reports a missing name with an id that is not below Count, so the stripes are drawn just
// the first time a skin is asked for.
rt::TextureId SkinTexture(rt::RenderAssets& assets, const Skin& skin) {
    const rt::TextureId found = assets.textures.Find(skin.name);
    return found < assets.textures.Count() ? found : assets.textures.Add(skin.name, StripedTexture(skin.color));
}

rt::MaterialId BodyMaterial(rt::RenderAssets& assets) {
    const rt::MaterialId found = assets.materials.Find(kMaterialName);
    if (found < assets.materials.Count()) return found;
    rt::Material material;
    material.name = kMaterialName;
    return assets.materials.Add(material);
}

// Without render assets the boss still gets four entries, with their colours over the plain white
// texture, and body_Mat keeps its default. The list is appended to, so this runs once per boss.
void AddSkins(Boss& boss) {
    rt::RenderAssets* assets = rt::RenderAssets::Current();
    if (assets) boss.body_Mat = BodyMaterial(*assets);
    for (const Skin& skin : kSkins)
        boss.bossVisualDatasList.push_back({skin.color, assets ? SkinTexture(*assets, skin) : rt::kWhiteTexture});
}

// Hangs a coloured primitive on a part, so it moves with that bone. Offset and scale are in the
// part's space and grow with the model: an offset of 0.1 becomes 0.3 at scale 3.
rt::MeshRenderer* AddShape(rt::Transform& parent, const char* name, MeshKind mesh, vec3 offset, vec3 scale,
                           vec4 color, vec3 euler = vec3(0.0f)) {
    rt::GameObject* shape = rt::GameObject::Create(name, &parent);
    shape->transform().SetLocalPosition(offset);
    shape->transform().SetLocalEulerAngles(euler);
    shape->transform().SetLocalScale(scale);
    auto* renderer = shape->AddComponent<rt::MeshRenderer>(mesh);
    renderer->SetColor(color);
    return renderer;
}

// The skin shape a part carries (BodyRig puts it first, named "Skin").
rt::Transform* SkinShape(rt::Transform& part) { return part.Find("Skin"); }

// A collider over the part's skin shape: spheres stay spheres, capsules stay capsules.
void AddBoneCollider(rt::Transform& part) {
    rt::Transform* skin = SkinShape(part);
    // A part with no skin shape gets no collider; its body and joint are still added.
    if (!skin) return;
    const rt::MeshRenderer* shape = skin->gameObject().GetComponent<rt::MeshRenderer>();
    const vec3 size = skin->localScale();
    if (shape && shape->mesh() == rt::ToMeshId(MeshKind::Sphere)) {
        auto* sphere = part.gameObject().AddComponent<rt::SphereCollider>();
        sphere->SetCenter(skin->localPosition());
        // Half the scale is the radius of a unit sphere; the largest axis wins, so a flattened
        // shape is covered whole.
        sphere->SetRadius(0.5f * std::max({size.x, size.y, size.z}));
    } else {
        auto* capsule = part.gameObject().AddComponent<rt::CapsuleCollider>();
        capsule->SetCenter(skin->localPosition());
        capsule->SetRadius(0.5f * std::max(size.x, size.z));
        // A capsule mesh is two units tall at scale 1, hence 2 * size.y. Scale (0.2, 0.3, 0.2)
        // gives radius 0.1 and height 0.6; max keeps a squat shape at least as tall as it is wide
        // in x.
        capsule->SetHeight(std::max(2.0f * size.y, size.x));
    }
}

// Bodies, colliders and cone-twist joints on the rig's bones: kinematic and
// out of the collisions until the ragdoll is switched on.
void AddRagdoll(BodyRig& rig, CharacterRagdoll& ragdoll) {
    const int ragdollLayer = Layers::Ragdoll.Get();
    for (const Bone& bone : kBones) {
        rt::Transform& part = *rig.part(bone.part);
        part.gameObject().SetLayer(ragdollLayer);
        AddBoneCollider(part);
        auto* body = part.gameObject().AddComponent<rt::Rigidbody>();
        body->SetMass(bone.mass);
        body->SetAngularDrag(2.0f);
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        body->SetDetectCollisions(false);
        // The pelvis hangs from no bone, so it gets a body but no joint: ten joints for eleven
        // bones.
        if (bone.parent == BodyPart::Count) continue;
        auto* joint = part.gameObject().AddComponent<rt::CharacterJoint>();
        joint->SetConnectedBody(rig.part(bone.parent)->gameObject().GetComponent<rt::Rigidbody>());
        const bool upright = bone.part == BodyPart::Chest || bone.part == BodyPart::Head;
        // The twist axis runs along the bone: up for chest and head, down for the limbs, whose
        // next joint lies at negative y.
        joint->SetAxis(upright ? vec3(0.0f, 1.0f, 0.0f) : vec3(0.0f, -1.0f, 0.0f));
        joint->SetSwingAxis({1.0f, 0.0f, 0.0f});
        joint->SetTwistLimit(upright ? 25.0f : 15.0f);
        joint->SetSwing1Limit(upright ? 30.0f : 70.0f);
        joint->SetSwing2Limit(upright ? 30.0f : 45.0f);
    }
    for (BodyPart part : kExtremities) {
        rig.part(part)->gameObject().SetLayer(ragdollLayer);
        AddBoneCollider(*rig.part(part));
    }
    ragdoll.cachedAnimator = rig.animator();
    ragdoll.OnValidate();
}

// Heavy brows and a jaw: the face of someone who wins by punching.
void AddScowl(rt::Transform& head, vec4 eyes) {
    // side is -1 for one half of the face and 1 for the other; it mirrors both the offset and the
    // tilt.
    for (float side : {-1.0f, 1.0f}) {
        AddShape(head, "Brow", MeshKind::Box, {0.1f * side, 0.29f, 0.25f}, {0.17f, 0.05f, 0.06f}, kArmour,
                 {0.0f, 0.0f, -18.0f * side});
        AddShape(head, "AngryEye", MeshKind::Sphere, {0.1f * side, 0.22f, 0.27f}, {0.06f, 0.05f, 0.03f}, eyes);
    }
    AddShape(head, "Jaw", MeshKind::Box, {0.0f, 0.02f, 0.16f}, {0.36f, 0.14f, 0.2f}, kArmour);
}

void DressNormal(BodyRig& rig) {
    AddScowl(*rig.part(BodyPart::Head), kAngryEye);
    rt::Transform& chest = *rig.part(BodyPart::Chest);
    AddShape(chest, "Belt", MeshKind::Cylinder, {0.0f, -0.02f, 0.0f}, {0.72f, 0.06f, 0.64f}, {0.85f, 0.65f, 0.12f, 1});
    for (float side : {-1.0f, 1.0f}) {
        AddShape(chest, "ShoulderPad", MeshKind::Sphere, {0.38f * side, 0.52f, 0.0f}, {0.3f, 0.22f, 0.3f}, kArmour);
        AddShape(chest, "Spike", MeshKind::Cone, {0.42f * side, 0.66f, 0.0f}, {0.08f, 0.16f, 0.08f}, kBone,
                 {0.0f, 0.0f, -25.0f * side});
    }
}

void DressHard(BodyRig& rig) {
    rt::Transform& head = *rig.part(BodyPart::Head);
    AddScowl(head, {1.0f, 0.85f, 0.1f, 1.0f});
    AddShape(head, "Helmet", MeshKind::Sphere, {0.0f, 0.24f, -0.02f}, {0.62f, 0.4f, 0.6f}, kArmour);
    for (float side : {-1.0f, 1.0f})
        AddShape(head, "Horn", MeshKind::Cone, {0.26f * side, 0.42f, 0.0f}, {0.1f, 0.3f, 0.1f}, kBone,
                 {0.0f, 0.0f, -35.0f * side});
    rt::Transform& chest = *rig.part(BodyPart::Chest);
    AddShape(chest, "Breastplate", MeshKind::Box, {0.0f, 0.32f, 0.2f}, {0.6f, 0.5f, 0.28f}, kArmour);
    // Three spikes up the spine at heights 0.2, 0.38 and 0.56, pitched -70 degrees so that they
    // point backwards.
    for (int i = 0; i < 3; ++i)
        AddShape(chest, "BackSpike", MeshKind::Cone, {0.0f, 0.2f + 0.18f * static_cast<float>(i), -0.3f},
                 {0.09f, 0.2f, 0.09f}, kBone, {-70.0f, 0.0f, 0.0f});
    for (float side : {-1.0f, 1.0f}) {
        AddShape(chest, "ShoulderPlate", MeshKind::Box, {0.4f * side, 0.55f, 0.0f}, {0.34f, 0.12f, 0.34f}, kArmour,
                 {0.0f, 0.0f, -20.0f * side});
        for (int i = 0; i < 2; ++i)
            AddShape(chest, "Spike", MeshKind::Cone, {(0.36f + 0.1f * static_cast<float>(i)) * side, 0.66f, 0.0f},
                     {0.07f, 0.18f, 0.07f}, kBone, {0.0f, 0.0f, -30.0f * side});
    }
}

struct Model {
    rt::GameObject* root;
    BodyRig* rig;
    CharacterAnimator* animator;
    CharacterRagdoll* ragdoll;
};

// `dress` adds the look of one mode. The rig faces +z in its own space, so after the half turn
// below a step forward in a clip goes towards -z, down the road.
Model BuildModel(rt::Transform& parent, const char* name, float scale, rt::MaterialId material,
                 void (*dress)(BodyRig&)) {
    rt::GameObject* body = BodyRig::Build(&parent);
    body->SetName(name);
    // Turned to face the fighter coming up the road.
    body->transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    body->transform().SetLocalScale(glm::vec3(scale));
    BodyRig* rig = body->GetComponent<BodyRig>();
    BossClips::AddStates(*rig->animator());
    // White under the skin texture, which carries the colour.
    rig->SetSkinColor(vec4(1.0f));
    // The shared material goes on the skin renderers alone; the shapes that dress adds afterwards
    // keep their own.
    if (material != Boss::kNoMaterial)
        for (std::size_t part = 0; part < kBodyPartCount; ++part)
            rig->skinRenderer(static_cast<BodyPart>(part))->SetMaterial(material);
    rig->ShowGloves(true);
    dress(*rig);

    auto* holder = body->AddComponent<CharacterAnimator>();
    holder->cachedAnimator = rig->animator();
    holder->gloveLeft = rig->gloveLeft();
    holder->gloveRight = rig->gloveRight();
    holder->body_SMR = rig->bodyRenderer();
    holder->hatContainer = rig->hatMount();
    holder->bodyRig = rig;
    // White here as well: a colour would tint the striped texture.
    holder->defaultSkinColor = vec4(1.0f);

    auto* ragdoll = body->AddComponent<CharacterRagdoll>();
    AddRagdoll(*rig, *ragdoll);
    return {body, rig, holder, ragdoll};
}

// Makes a trigger that reports touches without pushing anything. It hangs on the boss's root,
// outside the scaled models, so its radius isn't multiplied by 3 or 3.5, and one serves both
// models.
BossCollisionController* BuildLanding(rt::Transform& parent) {
    rt::GameObject* landing = rt::GameObject::Create("LandingCollider", &parent);
    landing->SetLayer(Layers::Boss.Get());
    landing->SetTag(std::string(Tags::Boss));
    auto* body = landing->AddComponent<rt::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* sphere = landing->AddComponent<rt::SphereCollider>();
    sphere->SetRadius(1.6f);
    sphere->SetIsTrigger(true);
    auto* controller = landing->AddComponent<BossCollisionController>();
    controller->coll = sphere;
    return controller;
}

}  // namespace

const rt::Prefab& BossTemplate::Template() {
    static const rt::Prefab prefab("Boss", [](rt::Transform* parent) { return Build(parent); });
    return prefab;
}

rt::GameObject* BossTemplate::Build(rt::Transform* parent) {
    rt::GameObject* root = rt::GameObject::Create("Boss", parent);
    root->SetTag(std::string(Tags::Boss));
    root->SetLayer(Layers::Boss.Get());
    Boss* boss = root->AddComponent<Boss>();
    AddSkins(*boss);
    // These have to match the state names BossClips::AddStates gives both animators.
    boss->attackKeys = {BossClips::kHook, BossClips::kJab, BossClips::kSlam};

    rt::GameObject* shadow = rt::GameObject::Create("FakeShadow", &root->transform());
    shadow->AddComponent<rt::BlobShadow>(2.4f, 0.45f);
    boss->fakeShadow = shadow;

    const Model normal = BuildModel(root->transform(), "Model_Normal", kNormalScale, boss->body_Mat, DressNormal);
    const Model hard = BuildModel(root->transform(), "Model_Hard", kHardScale, boss->body_Mat, DressHard);
    // Hidden once it is fully built; one model is active at the start, and the current set below
    // has to match it.
    hard.root->SetActive(false);
    // Fields ending in 1 belong to the normal model and those ending in 2 to the hard one; keep
    // the pairs together.
    boss->model1 = normal.root;
    boss->model2 = hard.root;
    boss->animatorHolder1 = normal.animator;
    boss->animatorHolder2 = hard.animator;
    boss->ragdoll1 = normal.ragdoll;
    boss->ragdoll2 = hard.ragdoll;
    boss->root_TF1 = normal.rig->part(BodyPart::Pelvis);
    boss->root_TF2 = hard.rig->part(BodyPart::Pelvis);
    boss->standingHeight1 = BodyRig::kHeight * kNormalScale;
    boss->standingHeight2 = BodyRig::kHeight * kHardScale;
    boss->bossCollisionTF1 = normal.rig->part(BodyPart::Pelvis);
    boss->bossCollisionTF2 = hard.rig->part(BodyPart::Pelvis);
    boss->bossCollision = BuildLanding(root->transform());
    boss->hitFlash = root->AddComponent<HitFlash>();

    // The NORMAL set until SetModel says otherwise.
    boss->currentModel = boss->model1;
    // All the current fields must come from the same model; a mix would animate one body while
    // using the ragdoll or height of the other.
    boss->bossCollisionTF = boss->bossCollisionTF1;
    boss->ragdoll = boss->ragdoll1;
    boss->animatorHolder = boss->animatorHolder1;
    boss->root_TF = boss->root_TF1;
    boss->standingHeight = boss->standingHeight1;
    return root;
}

/*
 * Assembles the humanoid body as a chain of joints with shapes hung on them as separate child
 * objects, and restyles it afterwards. Template wraps Build in one shared prefab. Build walks the
 * part table once, filling the rig's part and skin slots as it binds each joint to the animator,
 * then adds eyes, hat mount and gloves. The setters work from those stored slots. The table's
 * order matters twice: a parent's row must come before its children's, and the rows must follow
 * BodyPart.
 */
#include "game/character/BodyRig.h"

#include "game/character/BodyClips.h"

#include <glm/vec3.hpp>

namespace {

using glm::vec3;
using rt::MeshKind;

// Each part: where its joint sits in its parent (legs hang from the pelvis,
// arms and head from the chest), and its skin-coloured shape placed below
// the joint, so the shape turns about the joint. Unit meshes: sphere 1
// across, capsule 1 across and 2 tall.
struct PartLayout {
    BodyPart part;
    const char* name;
    BodyPart parent;  // Count = the body's root
    vec3 joint;
    MeshKind mesh;
    vec3 shapeOffset;
    vec3 shapeScale;
};

// Joint positions add up down the chain. The head joint stands at 0.62 + 0.1 + 0.64 = 1.36, and
// its sphere's centre (0.16) and half height (0.28) bring the top to 1.8, which is kHeight. A
// limb's shape reaches to the next joint: the upper arm's capsule is 0.3 tall and centred at
// -0.12, so it ends at -0.27, where the lower arm hangs.
constexpr PartLayout kParts[] = {
    {BodyPart::Pelvis, "Pelvis", BodyPart::Count, {0.0f, 0.62f, 0.0f},
     MeshKind::Sphere, {0.0f, 0.0f, 0.0f}, {0.58f, 0.4f, 0.5f}},
    // The chunky capsule of the body, 0.66 across and 0.86 tall.
    {BodyPart::Chest, "Chest", BodyPart::Pelvis, {0.0f, 0.1f, 0.0f},
     MeshKind::Capsule, {0.0f, 0.3f, 0.0f}, {0.66f, 0.43f, 0.6f}},
    {BodyPart::Head, "Head", BodyPart::Chest, {0.0f, 0.64f, 0.0f},
     MeshKind::Sphere, {0.0f, 0.16f, 0.0f}, {0.58f, 0.56f, 0.56f}},
    {BodyPart::UpperArmLeft, "UpperArm_L", BodyPart::Chest, {-0.37f, 0.46f, 0.0f},
     MeshKind::Capsule, {0.0f, -0.12f, 0.0f}, {0.18f, 0.15f, 0.18f}},
    {BodyPart::LowerArmLeft, "LowerArm_L", BodyPart::UpperArmLeft, {0.0f, -0.27f, 0.0f},
     MeshKind::Capsule, {0.0f, -0.11f, 0.0f}, {0.16f, 0.135f, 0.16f}},
    {BodyPart::HandLeft, "Hand_L", BodyPart::LowerArmLeft, {0.0f, -0.25f, 0.0f},
     MeshKind::Sphere, {0.0f, -0.04f, 0.0f}, {0.19f, 0.19f, 0.19f}},
    {BodyPart::UpperArmRight, "UpperArm_R", BodyPart::Chest, {0.37f, 0.46f, 0.0f},
     MeshKind::Capsule, {0.0f, -0.12f, 0.0f}, {0.18f, 0.15f, 0.18f}},
    {BodyPart::LowerArmRight, "LowerArm_R", BodyPart::UpperArmRight, {0.0f, -0.27f, 0.0f},
     MeshKind::Capsule, {0.0f, -0.11f, 0.0f}, {0.16f, 0.135f, 0.16f}},
    {BodyPart::HandRight, "Hand_R", BodyPart::LowerArmRight, {0.0f, -0.25f, 0.0f},
     MeshKind::Sphere, {0.0f, -0.04f, 0.0f}, {0.19f, 0.19f, 0.19f}},
    {BodyPart::UpperLegLeft, "UpperLeg_L", BodyPart::Pelvis, {-0.15f, 0.0f, 0.0f},
     MeshKind::Capsule, {0.0f, -0.13f, 0.0f}, {0.22f, 0.165f, 0.22f}},
    {BodyPart::LowerLegLeft, "LowerLeg_L", BodyPart::UpperLegLeft, {0.0f, -0.29f, 0.0f},
     MeshKind::Capsule, {0.0f, -0.12f, 0.0f}, {0.2f, 0.15f, 0.2f}},
    {BodyPart::FootLeft, "Foot_L", BodyPart::LowerLegLeft, {0.0f, -0.25f, 0.0f},
     MeshKind::Sphere, {0.0f, -0.01f, 0.06f}, {0.22f, 0.15f, 0.32f}},
    {BodyPart::UpperLegRight, "UpperLeg_R", BodyPart::Pelvis, {0.15f, 0.0f, 0.0f},
     MeshKind::Capsule, {0.0f, -0.13f, 0.0f}, {0.22f, 0.165f, 0.22f}},
    {BodyPart::LowerLegRight, "LowerLeg_R", BodyPart::UpperLegRight, {0.0f, -0.29f, 0.0f},
     MeshKind::Capsule, {0.0f, -0.12f, 0.0f}, {0.2f, 0.15f, 0.2f}},
    {BodyPart::FootRight, "Foot_R", BodyPart::LowerLegRight, {0.0f, -0.25f, 0.0f},
     MeshKind::Sphere, {0.0f, -0.01f, 0.06f}, {0.22f, 0.15f, 0.32f}},
};
// This counts the rows but cannot see their order, which an edit has to keep in step with
// BodyPart.
static_assert(std::size(kParts) == kBodyPartCount);

// The top of the head, where hats sit.
constexpr vec3 kHatMount{0.0f, 0.42f, 0.0f};

constexpr glm::vec4 kEyeColor{0.12f, 0.12f, 0.16f, 1.0f};
constexpr glm::vec4 kGloveColor{0.88f, 0.16f, 0.16f, 1.0f};
constexpr glm::vec4 kCuffColor{0.96f, 0.96f, 0.96f, 1.0f};

// The scale goes on a child object rather than on the joint, so joints further down the chain do
// not inherit it.
rt::MeshRenderer* AddShape(rt::Transform& parent, const char* name, MeshKind mesh, vec3 offset, vec3 scale) {
    rt::GameObject* shape = rt::GameObject::Create(name, &parent);
    shape->transform().SetLocalPosition(offset);
    shape->transform().SetLocalScale(scale);
    return shape->AddComponent<rt::MeshRenderer>(mesh);
}

// Two dark eyes, so the way the figure faces reads at a glance.
void AddEyes(rt::Transform& head) {
    for (float x : {-0.1f, 0.1f})
        AddShape(head, "Eye", MeshKind::Sphere, {x, 0.2f, 0.25f}, {0.07f, 0.09f, 0.05f})->SetColor(kEyeColor);
}

// A boxing glove over the hand: a padded red fist with a white cuff.
rt::GameObject* AddGlove(rt::Transform& hand, const char* name) {
    // Both shapes hang from one object, so ShowGloves can switch the whole glove at once.
    rt::GameObject* glove = rt::GameObject::Create(name, &hand);
    AddShape(glove->transform(), "Fist", MeshKind::Sphere, {0.0f, -0.07f, 0.02f}, {0.28f, 0.3f, 0.32f})
        ->SetColor(kGloveColor);
    AddShape(glove->transform(), "Cuff", MeshKind::Cylinder, {0.0f, 0.06f, 0.0f}, {0.22f, 0.045f, 0.22f})
        ->SetColor(kCuffColor);
    return glove;
}

}  // namespace

const rt::Prefab& BodyRig::Template() {
    // Made on the first call and kept for the rest of the program, so the returned reference stays
    // valid.
    static const rt::Prefab prefab("Body", [](rt::Transform* parent) { return Build(parent); });
    return prefab;
}

rt::GameObject* BodyRig::Build(rt::Transform* parent) {
    rt::GameObject* root = rt::GameObject::Create("Body", parent);
    BodyRig* rig = root->AddComponent<BodyRig>();
    rt::Animator* animator = root->AddComponent<rt::Animator>();
    rig->animator_ = animator;

    for (const PartLayout& layout : kParts) {
        // Count is no real part: part() would index one past the end of the array with it, so the
        // pelvis gets the root here instead.
        rt::Transform* jointParent = layout.parent == BodyPart::Count ? &root->transform() : rig->part(layout.parent);
        rt::GameObject* object = rt::GameObject::Create(layout.name, jointParent);
        object->transform().SetLocalPosition(layout.joint);
        rig->parts_[ToIndex(layout.part)] = &object->transform();
        rig->skin_[ToIndex(layout.part)] =
            AddShape(object->transform(), "Skin", layout.mesh, layout.shapeOffset, layout.shapeScale);
        // Poses are matched to parts by the order of these calls, not by the slot indices used
        // above.
        animator->AddPart(object->transform());
    }
    // Needs the filled skin slots, so it comes after the loop. Eyes and gloves are not in those
    // slots and keep their own colours when the skin changes.
    rig->SetSkinColor(kDefaultSkin);
    AddEyes(*rig->part(BodyPart::Head));

    rt::GameObject* hatMount = rt::GameObject::Create("HatMount", rig->part(BodyPart::Head));
    hatMount->transform().SetLocalPosition(kHatMount);
    rig->hatMount_ = &hatMount->transform();

    rig->gloves_[0] = AddGlove(*rig->part(BodyPart::HandLeft), "Glove_L");
    rig->gloves_[1] = AddGlove(*rig->part(BodyPart::HandRight), "Glove_R");
    rig->ShowGloves(false);

    // Comes after the loop because the states expect every part to be bound already.
    BodyClips::AddStates(*animator);
    return root;
}

void BodyRig::ShowGloves(bool shown) {
    for (const auto& glove : gloves_)
        if (glove) glove->SetActive(shown);
}

void BodyRig::SetSkinColor(const glm::vec4& color) {
    for (const auto& renderer : skin_)
        if (renderer) renderer->SetColor(color);
}

void BodyRig::SetSkinTexture(rt::TextureId texture) {
    for (const auto& renderer : skin_)
        if (renderer) renderer->SetTexture(texture);
}

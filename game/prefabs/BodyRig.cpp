/*
 * Builds a jointed humanoid body: a root object holding the rig and its animator, with a tree of
 * joint objects below it. kJoints drives the build, and each joint is created under its parent,
 * stored in parts_ and handed to the animator in one pass. The hat mount and the gloves are then
 * hung on the finished joints, and the clip states go in last, when the parts are bound. Template
 * wraps the same Build as a prefab.
 */
#include "game/prefabs/BodyRig.h"

#include "game/prefabs/BodyClips.h"

#include <glm/vec3.hpp>

namespace {

using glm::vec3;

// Where each part's joint sits in its parent, in the order the animator
// binds them. Legs hang from the pelvis; arms and head from the chest.
struct Joint {
    BodyPart part;
    const char* name;
    BodyPart parent;  // Count = the body's root
    vec3 position;
};

// A parent's row must come before its children's, since Build looks the parent up in parts_ as it
// goes. Offsets add up down the chain: a foot rests at 0.62 - 0.29 - 0.25 = 0.08 above the root.
constexpr Joint kJoints[] = {
    {BodyPart::Pelvis, "Pelvis", BodyPart::Count, {0.0f, 0.62f, 0.0f}},
    {BodyPart::Chest, "Chest", BodyPart::Pelvis, {0.0f, 0.1f, 0.0f}},
    {BodyPart::Head, "Head", BodyPart::Chest, {0.0f, 0.64f, 0.0f}},
    {BodyPart::UpperArmLeft, "UpperArm_L", BodyPart::Chest, {-0.37f, 0.46f, 0.0f}},
    {BodyPart::LowerArmLeft, "LowerArm_L", BodyPart::UpperArmLeft, {0.0f, -0.27f, 0.0f}},
    {BodyPart::HandLeft, "Hand_L", BodyPart::LowerArmLeft, {0.0f, -0.25f, 0.0f}},
    {BodyPart::UpperArmRight, "UpperArm_R", BodyPart::Chest, {0.37f, 0.46f, 0.0f}},
    {BodyPart::LowerArmRight, "LowerArm_R", BodyPart::UpperArmRight, {0.0f, -0.27f, 0.0f}},
    {BodyPart::HandRight, "Hand_R", BodyPart::LowerArmRight, {0.0f, -0.25f, 0.0f}},
    {BodyPart::UpperLegLeft, "UpperLeg_L", BodyPart::Pelvis, {-0.15f, 0.0f, 0.0f}},
    {BodyPart::LowerLegLeft, "LowerLeg_L", BodyPart::UpperLegLeft, {0.0f, -0.29f, 0.0f}},
    {BodyPart::FootLeft, "Foot_L", BodyPart::LowerLegLeft, {0.0f, -0.25f, 0.0f}},
    {BodyPart::UpperLegRight, "UpperLeg_R", BodyPart::Pelvis, {0.15f, 0.0f, 0.0f}},
    {BodyPart::LowerLegRight, "LowerLeg_R", BodyPart::UpperLegRight, {0.0f, -0.29f, 0.0f}},
    {BodyPart::FootRight, "Foot_R", BodyPart::LowerLegRight, {0.0f, -0.25f, 0.0f}},
};
// Checks the count alone; a wrong order or a repeated part still compiles.
static_assert(std::size(kJoints) == kBodyPartCount);

// The top of the head, where hats sit.
constexpr vec3 kHatMount{0.0f, 0.42f, 0.0f};

}  // namespace

const rt::Prefab& BodyRig::Template() {
    static const rt::Prefab prefab("Body", [](rt::Transform* parent) { return Build(parent); });
    return prefab;
}

rt::GameObject* BodyRig::Build(rt::Transform* parent) {
    rt::GameObject* root = rt::GameObject::Create("Body", parent);
    BodyRig* rig = root->AddComponent<BodyRig>();
    rt::Animator* animator = root->AddComponent<rt::Animator>();
    rig->animator_ = animator;

    for (const Joint& joint : kJoints) {
        rt::Transform* jointParent =
            joint.parent == BodyPart::Count ? &root->transform() : rig->part(joint.parent);
        rt::GameObject* object = rt::GameObject::Create(joint.name, jointParent);
        object->transform().SetLocalPosition(joint.position);
        rig->parts_[ToIndex(joint.part)] = &object->transform();
        // Clips write their pose by ToIndex(part), so the parts have to be added in BodyPart
        // order.
        animator->AddPart(object->transform());
    }

    rt::GameObject* hatMount = rt::GameObject::Create("HatMount", rig->part(BodyPart::Head));
    hatMount->transform().SetLocalPosition(kHatMount);
    rig->hatMount_ = &hatMount->transform();

    rig->gloves_[0] = rt::GameObject::Create("Glove_L", rig->part(BodyPart::HandLeft));
    rig->gloves_[1] = rt::GameObject::Create("Glove_R", rig->part(BodyPart::HandRight));
    // Gloves start hidden; a boss model shows them after Build.
    rig->ShowGloves(false);

    BodyClips::AddStates(*animator);
    return root;
}

void BodyRig::ShowGloves(bool shown) {
    for (const auto& glove : gloves_)
        if (glove) glove->SetActive(shown);
}

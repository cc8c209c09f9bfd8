/*
 * Assembles the boxing ring from scaled primitive meshes and a few box colliders, under one root
 * tagged as ground. Sizes derive from the constants in the header, with the origin at the foot of
 * the steps: steps fill z 0 to 2 and the ring z 2 to 20. What is seen and what is solid are kept
 * apart, since the ring's visible blocks have no collider and one invisible block carries the
 * fighters.
 */
#include "game/prefabs/FightStage.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/foundation/Layers.h"
#include "game/foundation/Tags.h"

#include <string>

namespace {

using glm::vec3;
using glm::vec4;

constexpr vec4 kCanvas{0.93f, 0.93f, 0.9f, 1.0f};
constexpr vec4 kApron{0.16f, 0.3f, 0.7f, 1.0f};
constexpr vec4 kPost{0.85f, 0.15f, 0.15f, 1.0f};
constexpr vec4 kRope{0.98f, 0.98f, 0.98f, 1.0f};
constexpr vec4 kStep{0.55f, 0.57f, 0.62f, 1.0f};

void AddBlock(rt::Transform& parent, const char* name, rt::MeshKind mesh, vec3 centre, vec3 size, vec4 color,
              bool solid) {
    // The mesh is sized through the transform's scale, and a solid block's collider is given no
    // size of its own, so it relies on that same scale.
    rt::GameObject* block = rt::GameObject::Create(name, &parent);
    block->transform().SetLocalPosition(centre);
    block->transform().SetLocalScale(size);
    block->AddComponent<rt::MeshRenderer>(mesh)->SetColor(color);
    if (solid) block->AddComponent<rt::BoxCollider>();
}

}  // namespace

const rt::Prefab& FightStage::Template() {
    static const rt::Prefab prefab("FightStage", [](rt::Transform* parent) { return Build(parent); });
    return prefab;
}

rt::GameObject* FightStage::Build(rt::Transform* parent) {
    rt::GameObject* root = rt::GameObject::Create("FightStage", parent);
    root->SetTag(std::string(Tags::Ground));
    rt::Transform& tf = root->transform();
    const float ringStart = kStepDepth;
    const float ringMid = ringStart + 0.5f * kLength;

    // Two steps up from the road, then the ring: a blue apron under the canvas.
    AddBlock(tf, "Step_1", rt::MeshKind::Box, {0.0f, 0.25f * kHeight, 0.5f * kStepDepth}, {6.0f, 0.5f * kHeight, kStepDepth},
             kStep, true);
    // Covers only the rear half of the first step, z 1 to 2, with its top at 1.125; the first
    // step's top is at 0.75 and the ring's at 1.5.
    AddBlock(tf, "Step_2", rt::MeshKind::Box, {0.0f, 0.5f * kHeight, 0.75f * kStepDepth},
             {6.0f, 0.5f * kHeight, 0.5f * kStepDepth}, kStep, true);
    // Apron and canvas stack without a gap: the apron spans y 0 to 1.35, the canvas 1.35 to 1.5.
    // The canvas overhangs by 0.2 on each side.
    AddBlock(tf, "Apron", rt::MeshKind::Box, {0.0f, 0.45f * kHeight, ringMid}, {kWidth, 0.9f * kHeight, kLength}, kApron,
             false);
    AddBlock(tf, "Canvas", rt::MeshKind::Box, {0.0f, 0.95f * kHeight, ringMid},
             {kWidth + 0.4f, 0.1f * kHeight, kLength + 0.4f}, kCanvas, false);
    // One solid block for the whole ring, top flush with the canvas.
    rt::GameObject* floor = rt::GameObject::Create("RingFloor", &tf);
    // This object stays unscaled, so the collider's size is in real units.
    floor->transform().SetLocalPosition({0.0f, 0.5f * kHeight, ringMid});
    floor->AddComponent<rt::BoxCollider>()->SetSize({kWidth, kHeight, kLength});

    // Corner posts and three ropes along each side.
    const float halfW = 0.5f * kWidth - 0.3f;
    // Posts stand 0.3 inside the ring's edges, at z 2.3 and 19.7, and the ropes' length of 17.4 is
    // the distance between them.
    const float nearZ = ringStart + 0.3f;
    const float farZ = ringStart + kLength - 0.3f;
    for (float x : {-halfW, halfW})
        for (float z : {nearZ, farZ})
            AddBlock(tf, "Post", rt::MeshKind::Cylinder, {x, kHeight + 1.1f, z}, {0.35f, 1.1f, 0.35f}, kPost, false);
    for (int i = 0; i < 3; ++i) {
        const float y = kHeight + 0.6f + 0.55f * static_cast<float>(i);
        // Ropes down the two long sides; the near and far sides stay open for the leap and the throw.
        for (float x : {-halfW, halfW})
            AddBlock(tf, "Rope", rt::MeshKind::Box, {x, y, ringMid}, {0.08f, 0.08f, farZ - nearZ}, kRope, false);
    }
    return root;
}

/*
 * Builds the glass wall as a grid of separate panes framed by posts and a lintel, with one box
 * across the whole wall for detecting the boss. Each pane's body is also handed to the Gate
 * component on the root, which is how the runtime code reaches the pieces to break them loose. The
 * origin is at the middle of the wall's foot.
 */
#include "game/prefabs/GatePrefab.h"

#include "engine/physics/Rigidbody.h"
#include "game/foundation/Layers.h"
#include "game/foundation/Tags.h"
#include "game/prefabs/MapShapes.h"
#include "game/runner/Gate.h"

namespace {

using rt::MeshKind;
using namespace MapShapes;

// Five columns and three rows of 2-unit panes give a wall 10 wide and 6 high.
constexpr float kWidth = GatePrefab::kColumns * GatePrefab::kPaneSize;
constexpr float kHeight = GatePrefab::kRows * GatePrefab::kPaneSize;

rt::GameObject* Build(rt::Transform* parent) {
    rt::GameObject* root = Node("Gate", parent);
    auto* gate = root->AddComponent<Gate>();
    gate->explosionForce = 500.0f;
    gate->explosionRadius = 20.0f;
    Box(*root, glm::vec3(kWidth, kHeight, 1.0f), glm::vec3(0.0f, 0.5f * kHeight, 0.0f), true, Tags::Gate,
        Layers::Default.Get());
    const int fragment = Layers::Fragment.Get();
    for (int row = 0; row < GatePrefab::kRows; ++row) {
        for (int column = 0; column < GatePrefab::kColumns; ++column) {
            // Centre of the cell: columns run from x = -4 to 4 and rows from y = 1 to 5. Placing
            // the node there lets each pane turn about its own middle.
            const glm::vec3 at(-0.5f * kWidth + (static_cast<float>(column) + 0.5f) * GatePrefab::kPaneSize,
                               (static_cast<float>(row) + 0.5f) * GatePrefab::kPaneSize, 0.0f);
            rt::GameObject* pane = Node("Fragment", &root->transform(), at);
            Shape("Glass", &pane->transform(), MeshKind::Box, glm::vec3(0.0f),
                  glm::vec3(GatePrefab::kPaneSize * 0.96f, GatePrefab::kPaneSize * 0.96f, 0.15f), kGlass);
            // Same size as the glass, 1.92 in a 2-unit cell, so neighbouring panes keep a 0.08 gap
            // and do not touch.
            Box(*pane, glm::vec3(GatePrefab::kPaneSize * 0.96f, GatePrefab::kPaneSize * 0.96f, 0.15f),
                glm::vec3(0.0f), false, Tags::Untagged, fragment);
            auto* body = pane->AddComponent<rt::Rigidbody>();
            // Kinematic bodies ignore gravity, so the wall stands until they are released.
            body->SetIsKinematic(true);
            body->SetMass(0.5f);
            gate->fragmentsList.push_back(body);
        }
    }
    // Centred 0.2 outside the wall and 0.4 wide, so the inner faces meet the glass edge at x = -5
    // and 5.
    for (float x : {-0.5f * kWidth - 0.2f, 0.5f * kWidth + 0.2f})
        Shape("Post", &root->transform(), MeshKind::Box, glm::vec3(x, 0.5f * kHeight + 0.2f, 0.0f),
              glm::vec3(0.4f, kHeight + 0.4f, 0.4f), kHazardRed);
    Shape("Lintel", &root->transform(), MeshKind::Box, glm::vec3(0.0f, kHeight + 0.2f, 0.0f),
          glm::vec3(kWidth + 0.8f, 0.4f, 0.4f), kHazardWhite);
    return root;
}

}  // namespace

const rt::Prefab& GatePrefab::Template() {
    static const rt::Prefab prefab("Gate", Build);
    return prefab;
}

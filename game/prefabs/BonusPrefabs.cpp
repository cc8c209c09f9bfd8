/*
 * Assembles the bonus cube and the area for a row of them. A cube is a root with two collision
 * boxes, one solid and one trigger, plus child nodes for the mesh, the label and a viewpoint,
 * which are handed to its BonusCube component. The area gets the cube template, the count and its
 * container, but no cubes are created here; its end wall is built and then switched off.
 */
#include "game/prefabs/BonusPrefabs.h"

#include "engine/render/WorldText.h"
#include "game/foundation/Layers.h"
#include "game/foundation/Tags.h"
#include "game/prefabs/MapShapes.h"
#include "game/runner/BonusArea.h"
#include "game/runner/BonusCube.h"

namespace {

using rt::MeshKind;
using namespace MapShapes;

// Long enough that the row reaches from a weak throw's landing to the
// strongest one's (about 20 to 260 units past the boss).
constexpr glm::vec3 kCubeSize{8.0f, 1.0f, 14.0f};
// The thrown boss lands on the solid block and slides on; the taller trigger
// above it notices the boss's collision body passing.
constexpr float kTriggerHeight = 3.0f;
constexpr glm::vec4 kLabel{0.15f, 0.15f, 0.2f, 1.0f};

rt::GameObject* BuildCube(rt::Transform* parent) {
    rt::GameObject* root = Node("BonusCube", parent);
    auto* bonus = root->AddComponent<BonusCube>();
    bonus->size = kCubeSize;
    Box(*root, kCubeSize, glm::vec3(0.0f, 0.5f * kCubeSize.y, 0.0f), false, Tags::Ground, Layers::Default.Get());
    // Starts at the ground like the solid box, so it encloses the block and reaches 2 units above
    // its 1-unit top.
    Box(*root, glm::vec3(kCubeSize.x, kTriggerHeight, kCubeSize.z), glm::vec3(0.0f, 0.5f * kTriggerHeight, 0.0f), true,
        Tags::Bonus, Layers::Default.Get());
    rt::GameObject* block = Node("Cube", &root->transform(), glm::vec3(0.0f, 0.5f * kCubeSize.y, 0.0f));
    auto* renderer = block->AddComponent<rt::MeshRenderer>(MeshKind::Box);
    renderer->SetColor(BonusCube::kWhite);
    bonus->cube = &block->transform();
    bonus->cubeRenderer = renderer;
    rt::GameObject* label = Node("Value", &root->transform(), glm::vec3(0.0f, kCubeSize.y + 0.9f, 0.0f));
    auto* text = label->AddComponent<rt::WorldText>("x1.0", 1.6f);
    text->SetColor(kLabel);
    bonus->tmpValue = text;
    // A bare transform to the left of, above and behind the cube; as a child of the root it goes
    // wherever the cube is placed.
    bonus->viewTF = &Node("View", &root->transform(), glm::vec3(-9.0f, 7.0f, -8.0f), glm::vec3(25.0f, 45.0f, 0.0f))
                         ->transform();
    return root;
}

}  // namespace

const rt::Prefab& BonusPrefabs::Cube() {
    static const rt::Prefab prefab("BonusCube", BuildCube);
    return prefab;
}

rt::GameObject* BonusPrefabs::BuildArea(rt::Transform* parent) {
    rt::GameObject* root = Node("BonusArea", parent);
    rt::GameObject* container = Node("Container", &root->transform());
    rt::GameObject* boundary = Node("Boundary", &container->transform());
    HazardBox("Wall", &boundary->transform(), glm::vec3(0.0f, 2.0f, 0.0f), glm::vec3(kCubeSize.x + 2.0f, 4.0f, 1.0f),
              10);
    // Spans the 8-unit cube width plus 1 unit on each side, from y 0 to 4.
    Box(*boundary, glm::vec3(kCubeSize.x + 2.0f, 4.0f, 1.0f), glm::vec3(0.0f, 2.0f, 0.0f), false, Tags::Untagged,
        Layers::Boundary.Get());
    boundary->SetActive(false);
    auto* area = root->AddComponent<BonusArea>();
    // The template is a function-local static, so this pointer stays valid for the area's whole
    // life.
    area->bonusCubeTemplate = &Cube();
    area->cubeAmount = kCubeAmount;
    area->container = &container->transform();
    area->boundary = &boundary->transform();
    return root;
}

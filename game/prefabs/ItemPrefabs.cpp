/*
 * Puts together the road pickups from built-in meshes, a trigger and an item class. The four
 * builders share Root, which makes the object, its component and its trigger, and then hang the
 * visible shapes below it. They serve two routes: a prefab whose function calls the builder, and a
 * direct build for a level, which then moves the finished root to its place. The builders
 * themselves leave the root at the parent's origin.
 */
#include "game/prefabs/ItemPrefabs.h"

#include "game/foundation/Layers.h"
#include "game/foundation/Tags.h"
#include "game/prefabs/MapShapes.h"
#include "game/runner/ItemCoin.h"
#include "game/runner/ItemJump.h"
#include "game/runner/ItemKey.h"
#include "game/runner/ItemSpeedUp.h"

#include <string>

namespace {

using rt::MeshKind;
using namespace MapShapes;

constexpr glm::vec4 kPadBlue{0.20f, 0.55f, 1.0f, 1.0f};
constexpr glm::vec4 kSpeedCyan{0.20f, 0.95f, 0.95f, 1.0f};

// T has to be a component with SetCachedCollider, since the trigger made here is handed straight
// to it. Component and trigger share the root object, and Box also writes the Item tag and layer
// there.
template <class T>
T* Root(const char* name, rt::Transform* parent, const glm::vec3& triggerSize, const glm::vec3& triggerCentre) {
    rt::GameObject* root = Node(name, parent);
    auto* item = root->AddComponent<T>();
    item->SetCachedCollider(Box(*root, triggerSize, triggerCentre, true, Tags::Item, Layers::Item.Get()));
    return item;
}

ItemCoin* BuildCoin(rt::Transform* parent) {
    // The trigger is 2 high and centred 1 up, so it spans 0 to 2 above the root; the other
    // pickups' triggers likewise start at the root's height.
    auto* coin = Root<ItemCoin>("ItemCoin", parent, glm::vec3(1.2f, 2.0f, 1.2f), glm::vec3(0.0f, 1.0f, 0.0f));
    // Standing on its edge, so the spin about the vertical axis shows both faces.
    Shape("Face", &coin->transform(), MeshKind::Cylinder, glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.9f, 0.07f, 0.9f),
          kGold, glm::vec3(90.0f, 0.0f, 0.0f));
    Shape("Rim", &coin->transform(), MeshKind::Torus, glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.95f), kGold,
          glm::vec3(90.0f, 0.0f, 0.0f));
    return coin;
}

ItemJump* BuildJump(rt::Transform* parent) {
    auto* pad = Root<ItemJump>("ItemJump", parent, glm::vec3(2.0f, 1.0f, 2.0f), glm::vec3(0.0f, 0.5f, 0.0f));
    Shape("Ramp", &pad->transform(), MeshKind::Wedge, glm::vec3(0.0f, 0.2f, 0.0f), glm::vec3(2.0f, 0.4f, 2.0f),
          kPadBlue);
    for (int i = 0; i < 2; ++i)
        Shape("Arrow", &pad->transform(), MeshKind::Cone, glm::vec3(0.0f, 0.45f, -0.4f + 0.8f * static_cast<float>(i)),
              glm::vec3(0.6f, 0.5f, 0.15f), kHazardWhite, glm::vec3(90.0f, 0.0f, 0.0f));
    return pad;
}

ItemSpeedUp* BuildSpeedUp(rt::Transform* parent) {
    auto* speed = Root<ItemSpeedUp>("ItemSpeedUp", parent, glm::vec3(1.6f, 2.0f, 1.6f), glm::vec3(0.0f, 1.0f, 0.0f));
    Shape("Plate", &speed->transform(), MeshKind::Cylinder, glm::vec3(0.0f, 0.03f, 0.0f), glm::vec3(1.6f, 0.03f, 1.6f),
          kSpeedCyan);
    for (int i = 0; i < 3; ++i)
        Shape("Chevron", &speed->transform(), MeshKind::Cone,
              glm::vec3(0.0f, 1.0f, -0.5f + 0.5f * static_cast<float>(i)), glm::vec3(0.9f, 0.5f, 0.25f), kSpeedCyan,
              glm::vec3(90.0f, 0.0f, 0.0f));
    return speed;
}

ItemKey* BuildKeyAt(rt::Transform* parent) {
    auto* key = Root<ItemKey>("ItemKey", parent, glm::vec3(1.4f, 2.4f, 1.4f), glm::vec3(0.0f, 1.2f, 0.0f));
    // The height and the quarter roll sit on this inner node, so the root stays upright and
    // BuildKey can set its position freely. The parts below are laid out along x and the roll
    // stands them on end.
    rt::Transform* shape = &Node("Shape", &key->transform(), glm::vec3(0.0f, ItemKey::kShapeHeight, 0.0f),
                                 glm::vec3(0.0f, 0.0f, 90.0f))
                                ->transform();
    Shape("Bow", shape, MeshKind::Torus, glm::vec3(-0.7f, 0.0f, 0.0f), glm::vec3(0.7f), kGold,
          glm::vec3(90.0f, 0.0f, 0.0f));
    // Spans x -0.35 to 0.95, so it starts at the bow's edge (-0.7 plus 0.35) and carries both
    // teeth, at 0.6 and 0.85.
    Shape("Shaft", shape, MeshKind::Box, glm::vec3(0.3f, 0.0f, 0.0f), glm::vec3(1.3f, 0.15f, 0.15f), kGold);
    for (float x : {0.6f, 0.85f})
        Shape("Tooth", shape, MeshKind::Box, glm::vec3(x, -0.2f, 0.0f), glm::vec3(0.12f, 0.3f, 0.15f), kGold);
    return key;
}

}  // namespace

const rt::Prefab& ItemPrefabs::Coin() {
    // Made on the first call and kept until the program ends, so a pointer to it, such as the one
    // given to the pool table, stays valid.
    static const rt::Prefab prefab("ItemCoin", [](rt::Transform* parent) { return &BuildCoin(parent)->gameObject(); });
    return prefab;
}

const rt::Prefab& ItemPrefabs::Jump() {
    static const rt::Prefab prefab("ItemJump", [](rt::Transform* parent) { return &BuildJump(parent)->gameObject(); });
    return prefab;
}

const rt::Prefab& ItemPrefabs::SpeedUp() {
    static const rt::Prefab prefab("ItemSpeedUp",
                                   [](rt::Transform* parent) { return &BuildSpeedUp(parent)->gameObject(); });
    return prefab;
}

const rt::Prefab& ItemPrefabs::Key() {
    static const rt::Prefab prefab("ItemKey", [](rt::Transform* parent) { return &BuildKeyAt(parent)->gameObject(); });
    return prefab;
}

Item* ItemPrefabs::Build(const LevelItem& item, rt::Transform* parent) {
    Item* built = nullptr;
    // A kind with no case leaves the pointer null, and null is what the caller gets; the key goes
    // through BuildKey instead.
    switch (item.kind) {
        case LevelItem::Kind::ItemCoin: built = BuildCoin(parent); break;
        case LevelItem::Kind::ItemJump: built = BuildJump(parent); break;
        case LevelItem::Kind::ItemSpeedUp: built = BuildSpeedUp(parent); break;
    }
    if (built) built->transform().SetLocalPosition(item.position);
    return built;
}

ItemKey* ItemPrefabs::BuildKey(const glm::vec3& position, rt::Transform* parent) {
    ItemKey* key = BuildKeyAt(parent);
    key->transform().SetLocalPosition(position);
    return key;
}

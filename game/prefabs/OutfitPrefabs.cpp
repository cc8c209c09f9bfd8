/*
 * Builds the dressed bodies of the outfit sets from a table that gives each set a skin colour and
 * a function hanging simple meshes on a body rig. A set value becomes an index into a list of
 * prefabs made once, on first use. Running such a prefab builds the rig, paints and dresses it,
 * then wires a CharacterAnimator to its parts. The index is both the set's number and its row in
 * the table, so the order of the rows must follow the enum.
 */
#include "game/prefabs/OutfitPrefabs.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/character/BodyRig.h"
#include "game/runner/CharacterAnimator.h"
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <array>
#include <string>
#include <utility>

namespace {
using glm::vec3;
using glm::vec4;
using rt::MeshKind;
using B = BodyPart;

// Colours shared by several costumes; one that a single set uses is written out in that set's row.
constexpr vec4 kWhite{0.96f, 0.96f, 0.96f, 1.0f};
constexpr vec4 kBlack{0.12f, 0.12f, 0.14f, 1.0f};
constexpr vec4 kGold{1.0f, 0.78f, 0.15f, 1.0f};
constexpr vec4 kSteel{0.7f, 0.72f, 0.76f, 1.0f};
constexpr vec4 kRed{0.88f, 0.15f, 0.15f, 1.0f};
constexpr vec4 kBrown{0.5f, 0.3f, 0.15f, 1.0f};

// A costume part fixed to one body part, so it follows the moves.
void Add(BodyRig& rig, B part, MeshKind mesh, vec3 position, vec3 scale, vec4 color, vec3 euler = vec3(0.0f)) {
    // The pose is local to the body part, so the same numbers land elsewhere on another part.
    // Every piece has the same name, so a search by name cannot tell two of them apart.
    rt::GameObject* piece = rt::GameObject::Create("Costume", rig.part(part));
    piece->transform().SetLocalPosition(position);
    piece->transform().SetLocalEulerAngles(euler);
    piece->transform().SetLocalScale(scale);
    piece->AddComponent<rt::MeshRenderer>(mesh)->SetColor(color);
}

// The buckle's z of 0.28 is half the belt's depth of 0.56, which puts it on the front rim.
void Belt(BodyRig& rig, vec4 color, vec4 buckle) {
    Add(rig, B::Pelvis, MeshKind::Cylinder, {0, 0.1f, 0}, {0.64f, 0.05f, 0.56f}, color);
    Add(rig, B::Pelvis, MeshKind::Box, {0, 0.1f, 0.28f}, {0.14f, 0.1f, 0.03f}, buckle);
}

// Negative z is the body's back; buckles, badges and visors sit at positive z.
void Cape(BodyRig& rig, vec4 color) {
    Add(rig, B::Chest, MeshKind::Box, {0, 0.25f, -0.33f}, {0.62f, 0.9f, 0.04f}, color, {-8.0f, 0, 0});
}

// The pads hang on the upper arms rather than the chest, so they swing with them. With x at 0 the
// same offset serves both sides.
void ShoulderPads(BodyRig& rig, vec4 color) {
    Add(rig, B::UpperArmLeft, MeshKind::Sphere, {0, 0.02f, 0}, {0.3f, 0.18f, 0.3f}, color);
    Add(rig, B::UpperArmRight, MeshKind::Sphere, {0, 0.02f, 0}, {0.3f, 0.18f, 0.3f}, color);
}

// Longer than wide and pushed 0.06 forward, so the extra length goes to the toes.
void Boots(BodyRig& rig, vec4 color) {
    Add(rig, B::FootLeft, MeshKind::Sphere, {0, 0.0f, 0.06f}, {0.25f, 0.18f, 0.35f}, color);
    Add(rig, B::FootRight, MeshKind::Sphere, {0, 0.0f, 0.06f}, {0.25f, 0.18f, 0.35f}, color);
}

// Each set: its body colour and its costume.
struct SetLook {
    vec4 skin;
    void (*dress)(BodyRig&);
};

// Row n dresses SET_n. A new set needs a row here as well as a larger kSetCount: a short list
// still compiles, but leaves a null dress function for BuildSet to call. The lambdas must capture
// nothing, or they would not convert to the plain function pointer.
const std::array<SetLook, OutfitPrefabs::kSetCount> kLooks{{
    // SET_0: the plain body; the crowd's skin colours it.
    {BodyRig::kDefaultSkin, [](BodyRig&) {}},
    // SET_1: hero, red cape, yellow belt, chest emblem.
    {{0.18f, 0.36f, 0.9f, 1.0f},
     [](BodyRig& r) {
         Cape(r, kRed);
         Belt(r, {1.0f, 0.85f, 0.1f, 1.0f}, kRed);
         // The quarter turn about x makes the disc's flat face look forward; the other round
         // badges use the same turn.
         Add(r, B::Chest, MeshKind::Cylinder, {0, 0.38f, 0.29f}, {0.26f, 0.02f, 0.26f}, {1.0f, 0.85f, 0.1f, 1.0f}, {90, 0, 0});
         Boots(r, kRed);
     }},
    // SET_2: knight, steel breastplate, pauldrons, helmet.
    {{0.45f, 0.45f, 0.5f, 1.0f},
     [](BodyRig& r) {
         Add(r, B::Chest, MeshKind::Box, {0, 0.32f, 0.05f}, {0.7f, 0.6f, 0.58f}, kSteel);
         ShoulderPads(r, kSteel);
         Add(r, B::Head, MeshKind::Cylinder, {0, 0.18f, 0}, {0.64f, 0.3f, 0.64f}, kSteel);
         // The helmet's front is at 0.64 / 2 = 0.32, and the slit, 0.03 deep around 0.31, ends at
         // 0.325, so it just shows.
         Add(r, B::Head, MeshKind::Box, {0, 0.2f, 0.31f}, {0.4f, 0.04f, 0.03f}, kBlack);
         Boots(r, kSteel);
     }},
    // SET_3: ninja, black with a red headband and sash.
    {{0.14f, 0.14f, 0.17f, 1.0f},
     [](BodyRig& r) {
         Add(r, B::Head, MeshKind::Torus, {0, 0.26f, 0}, {0.6f, 0.4f, 0.6f}, kRed);
         Add(r, B::Head, MeshKind::Capsule, {0.08f, 0.26f, -0.32f}, {0.06f, 0.12f, 0.03f}, kRed, {0, 0, 60.0f});
         // Buckle and belt share one colour, so the belt reads as a plain sash.
         Belt(r, kRed, kRed);
     }},
    // SET_4: astronaut, white suit, glass helmet, backpack.
    {{0.93f, 0.93f, 0.95f, 1.0f},
     [](BodyRig& r) {
         Add(r, B::Head, MeshKind::Sphere, {0, 0.16f, 0}, {0.74f, 0.72f, 0.72f}, {0.55f, 0.8f, 1.0f, 1.0f});
         Add(r, B::Chest, MeshKind::Box, {0, 0.32f, -0.36f}, {0.5f, 0.6f, 0.2f}, kSteel);
         Add(r, B::Chest, MeshKind::Box, {0, 0.28f, 0.3f}, {0.26f, 0.16f, 0.04f}, kRed);
         Boots(r, kSteel);
     }},
    // SET_5: pirate, striped shirt, bandana, brown belt.
    {{0.95f, 0.95f, 0.9f, 1.0f},
     [](BodyRig& r) {
         // Three red rings 0.2 apart; the pale body colour showing between them makes the other
         // stripes.
         for (float y : {0.12f, 0.32f, 0.52f})
             Add(r, B::Chest, MeshKind::Cylinder, {0, y, 0}, {0.68f, 0.05f, 0.62f}, kRed);
         Add(r, B::Head, MeshKind::Sphere, {0, 0.27f, 0}, {0.6f, 0.3f, 0.6f}, kRed);
         Add(r, B::Head, MeshKind::Cylinder, {-0.12f, 0.2f, 0.27f}, {0.1f, 0.02f, 0.1f}, kBlack, {90, 0, 0});
         Belt(r, kBrown, kGold);
         Boots(r, kBlack);
     }},
    // SET_6: robot, metal plates, antenna, chest dial.
    {{0.6f, 0.65f, 0.7f, 1.0f},
     [](BodyRig& r) {
         Add(r, B::Chest, MeshKind::Box, {0, 0.3f, 0.02f}, {0.72f, 0.66f, 0.62f}, kSteel);
         // The chest plate's front lies at 0.02 + 0.62 / 2 = 0.33, the depth the dial is centred
         // on. A thicker plate would need the dial moved forward with it.
         Add(r, B::Chest, MeshKind::Gear, {0, 0.34f, 0.33f}, {0.24f, 0.24f, 0.24f}, kGold, {90, 0, 0});
         Add(r, B::Head, MeshKind::Box, {0, 0.16f, 0}, {0.6f, 0.56f, 0.56f}, kSteel);
         Add(r, B::Head, MeshKind::Cylinder, {0, 0.5f, 0}, {0.03f, 0.12f, 0.03f}, kBlack);
         Add(r, B::Head, MeshKind::Sphere, {0, 0.64f, 0}, vec3(0.09f), kRed);
     }},
    // SET_7: sheriff, brown vest, star badge, belt.
    {{0.85f, 0.6f, 0.35f, 1.0f},
     [](BodyRig& r) {
         Add(r, B::Chest, MeshKind::Capsule, {0, 0.3f, -0.02f}, {0.7f, 0.42f, 0.6f}, kBrown);
         Add(r, B::Chest, MeshKind::Gear, {-0.14f, 0.42f, 0.31f}, {0.14f, 0.14f, 0.14f}, kGold, {90, 0, 0});
         Belt(r, kBlack, kGold);
         Boots(r, kBrown);
     }},
    // SET_8: king, purple robe and cape, fur collar, gold belt.
    {{0.5f, 0.2f, 0.7f, 1.0f},
     [](BodyRig& r) {
         Cape(r, {0.8f, 0.1f, 0.25f, 1.0f});
         Add(r, B::Chest, MeshKind::Torus, {0, 0.62f, 0}, {0.62f, 0.7f, 0.56f}, kWhite);
         Belt(r, kGold, kRed);
         // Repeats the set's body colour by value so robe and body look like one garment; change
         // both together. The wizard's robe does the same.
         Add(r, B::Pelvis, MeshKind::Cone, {0, -0.36f, 0}, {0.72f, 0.5f, 0.66f}, {0.5f, 0.2f, 0.7f, 1.0f}, {180, 0, 0});
     }},
    // SET_9: footballer, green shirt with a white number plate, shin guards.
    {{0.15f, 0.7f, 0.3f, 1.0f},
     [](BodyRig& r) {
         Add(r, B::Chest, MeshKind::Box, {0, 0.34f, 0.3f}, {0.3f, 0.32f, 0.03f}, kWhite);
         Add(r, B::Pelvis, MeshKind::Cylinder, {0, -0.05f, 0}, {0.62f, 0.14f, 0.54f}, kWhite);
         // Fixed to the lower legs, so the guards bend with the knees.
         Add(r, B::LowerLegLeft, MeshKind::Box, {0, -0.12f, 0.1f}, {0.18f, 0.22f, 0.04f}, kWhite);
         Add(r, B::LowerLegRight, MeshKind::Box, {0, -0.12f, 0.1f}, {0.18f, 0.22f, 0.04f}, kWhite);
     }},
    // SET_10: firefighter, yellow coat with stripes, red helmet, air tank.
    {{0.98f, 0.8f, 0.15f, 1.0f},
     [](BodyRig& r) {
         Add(r, B::Chest, MeshKind::Cylinder, {0, 0.18f, 0}, {0.68f, 0.04f, 0.62f}, kSteel);
         Add(r, B::Chest, MeshKind::Cylinder, {0, 0.42f, 0}, {0.68f, 0.04f, 0.62f}, kSteel);
         Add(r, B::Head, MeshKind::Sphere, {0, 0.26f, 0}, {0.66f, 0.4f, 0.7f}, kRed);
         // Runs from z -0.18 to -0.42 while the helmet ends at -0.35, so 0.07 of it stands out
         // behind as a neck guard.
         Add(r, B::Head, MeshKind::Box, {0, 0.2f, -0.3f}, {0.5f, 0.04f, 0.24f}, kRed);
         Add(r, B::Chest, MeshKind::Capsule, {0, 0.34f, -0.36f}, {0.22f, 0.26f, 0.22f}, kRed);
         Boots(r, kBlack);
     }},
    // SET_11: samurai, red lacquered plates, skirt of tassets, shoulder guards.
    {{0.25f, 0.18f, 0.16f, 1.0f},
     [](BodyRig& r) {
         Add(r, B::Chest, MeshKind::Box, {0, 0.3f, 0.04f}, {0.7f, 0.56f, 0.58f}, kRed);
         ShoulderPads(r, kRed);
         // Plates 0.18 wide, set 0.2 apart, leave gaps of 0.02 between them.
         for (float x : {-0.2f, 0.0f, 0.2f})
             Add(r, B::Pelvis, MeshKind::Box, {x, -0.14f, 0.24f}, {0.18f, 0.3f, 0.04f}, kRed, {-10, 0, 0});
         Add(r, B::Head, MeshKind::Wedge, {0, 0.42f, 0.12f}, {0.5f, 0.14f, 0.1f}, kGold);
     }},
    // SET_12: wizard, long blue robe with stars, white beard.
    {{0.15f, 0.2f, 0.55f, 1.0f},
     [](BodyRig& r) {
         Add(r, B::Pelvis, MeshKind::Cone, {0, -0.38f, 0}, {0.8f, 0.62f, 0.74f}, {0.15f, 0.2f, 0.55f, 1.0f}, {180, 0, 0});
         Add(r, B::Head, MeshKind::Cone, {0, -0.06f, 0.22f}, {0.32f, 0.4f, 0.14f}, kWhite, {180, 0, 0});
         Add(r, B::Chest, MeshKind::Sphere, {0.16f, 0.42f, 0.3f}, vec3(0.08f), kGold);
         Add(r, B::Chest, MeshKind::Sphere, {-0.12f, 0.2f, 0.31f}, vec3(0.06f), kGold);
     }},
}};

// The index is used unchecked and must lie in 0 to kSetCount - 1; Templates makes no others. The
// rig comes first, as the costume pieces need its parts for parents.
rt::GameObject* BuildSet(int index, const std::string& name, rt::Transform* parent) {
    rt::GameObject* root = BodyRig::Build(parent);
    root->SetName(name);
    BodyRig* rig = root->GetComponent<BodyRig>();
    const SetLook& look = kLooks[static_cast<std::size_t>(index)];
    rig->SetSkinColor(look.skin);
    look.dress(*rig);
    // Outfits are worn by the crowd, whose members run in step: they share
    // the clips' baked poses. Nothing in the game reads where their limbs are.
    rig->animator()->SetSharedPoses(true);
    // The animator's references are all filled from this one rig, so each body built moves its own
    // parts.
    auto* animator = root->AddComponent<CharacterAnimator>();
    animator->cachedAnimator = rig->animator();
    animator->gloveLeft = rig->gloveLeft();
    animator->gloveRight = rig->gloveRight();
    animator->body_SMR = rig->bodyRenderer();
    animator->hatContainer = rig->hatMount();
    animator->bodyRig = rig;
    // The colour the rig was painted with above, so the animator's default matches the body as
    // built.
    animator->defaultSkinColor = look.skin;
    return root;
}

// The list is made on the first call and lives until the program ends, which lets Get hand out
// pointers into it. Each prefab's function holds its own copy of name and index, because it runs
// long after make has returned.
const std::array<rt::Prefab, OutfitPrefabs::kSetCount>& Templates() {
    static const std::array<rt::Prefab, OutfitPrefabs::kSetCount> templates = [] {
        auto make = [](int index) {
            const std::string name = "Outfit_SET_" + std::to_string(index);
            return rt::Prefab(name, [name, index](rt::Transform* parent) { return BuildSet(index, name, parent); });
        };
        // Expands to make(0), make(1) and so on up to make(12), so the array is filled directly
        // and Prefab needs no default constructor.
        return [&]<std::size_t... I>(std::index_sequence<I...>) {
            return std::array<rt::Prefab, OutfitPrefabs::kSetCount>{make(static_cast<int>(I))...};
        }(std::make_index_sequence<OutfitPrefabs::kSetCount>{});
    }();
    return templates;
}
}  // namespace

const rt::Prefab* OutfitPrefabs::Get(AccessoryType set) {
    // The distance from SET_0: SET_0 gives 0 and SET_12 gives 12, while values before or after the
    // sets fall outside the range and give null. It stays signed so that a value below SET_0 shows
    // as negative.
    const int index = static_cast<int>(set) - static_cast<int>(AccessoryType::SET_0);
    if (index < 0 || index >= kSetCount) return nullptr;
    return &Templates()[static_cast<std::size_t>(index)];
}

std::vector<AnimatorSetData> OutfitPrefabs::SetList() {
    std::vector<AnimatorSetData> list;
    list.reserve(kSetCount);
    // Counts up from SET_0, so the set values must be consecutive in the enum. Each index is in
    // range, so no entry gets a null body.
    for (int i = 0; i < kSetCount; ++i) {
        const auto set = static_cast<AccessoryType>(static_cast<int>(AccessoryType::SET_0) + i);
        list.push_back({set, Get(set)});
    }
    return list;
}

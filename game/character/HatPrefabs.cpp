/*
 * Builds the hat models from coloured primitive meshes and hands out one shared prefab for each.
 * Every hat has a function that adds its shapes under a given transform, and a table lists these
 * functions in accessory order. Templates turns the table into named prefabs on first use; Get
 * picks one by type and Find by name. The hat functions run only when a prefab's builder is
 * called, not when the prefabs are made.
 */
#include "game/character/HatPrefabs.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <array>
#include <cmath>
#include <utility>
#include <string>

namespace {
using glm::vec3;
using glm::vec4;
using rt::MeshKind;

// Sizes both the function table and the prefab array, and bounds the lookup in Get. If it is
// raised without a new table entry, the last entry is a null function pointer.
constexpr int kHatCount = 19;

constexpr vec4 kBlack{0.1f, 0.1f, 0.12f, 1.0f};
constexpr vec4 kWhite{0.96f, 0.96f, 0.96f, 1.0f};
constexpr vec4 kGold{1.0f, 0.78f, 0.15f, 1.0f};
constexpr vec4 kRed{0.9f, 0.16f, 0.16f, 1.0f};
constexpr vec4 kBrown{0.55f, 0.33f, 0.16f, 1.0f};
constexpr vec4 kSteel{0.68f, 0.7f, 0.74f, 1.0f};
constexpr vec4 kHorn{0.96f, 0.92f, 0.8f, 1.0f};

// One shape of a hat: a mesh at a local pose, in its own colour.
void Shape(rt::Transform& hat, MeshKind mesh, vec3 position, vec3 scale, vec4 color, vec3 euler = vec3(0.0f)) {
    // Positions are relative to the hat's own origin, with +z to the front as on the body, and
    // angles are in degrees.
    rt::GameObject* shape = rt::GameObject::Create("Shape", &hat);
    shape->transform().SetLocalPosition(position);
    shape->transform().SetLocalEulerAngles(euler);
    shape->transform().SetLocalScale(scale);
    shape->AddComponent<rt::MeshRenderer>(mesh)->SetColor(color);
}

void Cap(rt::Transform& h) {
    Shape(h, MeshKind::Sphere, {0, -0.05f, 0}, {0.62f, 0.36f, 0.62f}, kRed);
    Shape(h, MeshKind::Box, {0, -0.08f, 0.34f}, {0.46f, 0.04f, 0.3f}, kRed);
    Shape(h, MeshKind::Sphere, {0, 0.13f, 0}, {0.08f, 0.06f, 0.08f}, kWhite);
}
void TopHat(rt::Transform& h) {
    Shape(h, MeshKind::Cylinder, {0, -0.06f, 0}, {0.8f, 0.02f, 0.8f}, kBlack);
    Shape(h, MeshKind::Cylinder, {0, 0.22f, 0}, {0.5f, 0.28f, 0.5f}, kBlack);
    // The band is 0.52 wide against the crown's 0.5, so it shows around the outside instead of
    // sharing its surface.
    Shape(h, MeshKind::Cylinder, {0, 0.02f, 0}, {0.52f, 0.05f, 0.52f}, kRed);
}
void Crown(rt::Transform& h) {
    Shape(h, MeshKind::Cylinder, {0, 0.0f, 0}, {0.5f, 0.08f, 0.5f}, kGold);
    for (int i = 0; i < 5; ++i) {
        // Five points 72 degrees apart, measured from the front: point 0 is at z = 0.22, and point
        // 1 at about x = 0.209, z = 0.068. The jewels use the same angles 8 percent further out.
        // Even ones are blue, so 4 and 0 sit side by side in the same colour.
        const float a = glm::radians(72.0f * static_cast<float>(i));
        const vec3 at{0.22f * std::sin(a), 0.16f, 0.22f * std::cos(a)};
        Shape(h, MeshKind::Cone, at, {0.12f, 0.18f, 0.12f}, kGold);
        Shape(h, MeshKind::Sphere, {at.x * 1.08f, 0.04f, at.z * 1.08f}, vec3(0.07f), i % 2 ? kRed : vec4{0.2f, 0.5f, 1.0f, 1.0f});
    }
}
void CowboyHat(rt::Transform& h) {
    Shape(h, MeshKind::Cylinder, {0, -0.04f, 0}, {1.0f, 0.02f, 0.9f}, kBrown);
    Shape(h, MeshKind::Torus, {0, -0.02f, 0}, {1.0f, 0.3f, 0.9f}, kBrown);
    Shape(h, MeshKind::Capsule, {0, 0.12f, 0}, {0.48f, 0.14f, 0.56f}, kBrown);
    Shape(h, MeshKind::Cylinder, {0, 0.02f, 0}, {0.5f, 0.04f, 0.58f}, kBlack);
}
void VikingHelmet(rt::Transform& h) {
    Shape(h, MeshKind::Sphere, {0, -0.06f, 0}, {0.64f, 0.46f, 0.64f}, kSteel);
    Shape(h, MeshKind::Cylinder, {0, -0.1f, 0}, {0.66f, 0.04f, 0.66f}, kBrown);
    // A positive turn about z tips the upper end towards -x, so the left horn takes +40 and the
    // right one -40 to lean outwards.
    Shape(h, MeshKind::Cone, {-0.36f, 0.12f, 0}, {0.14f, 0.34f, 0.14f}, kHorn, {0, 0, 40.0f});
    Shape(h, MeshKind::Cone, {0.36f, 0.12f, 0}, {0.14f, 0.34f, 0.14f}, kHorn, {0, 0, -40.0f});
}
void PartyCone(rt::Transform& h) {
    Shape(h, MeshKind::Cone, {0, 0.0f, 0}, {0.36f, 0.55f, 0.36f}, {1.0f, 0.35f, 0.75f, 1.0f});
    Shape(h, MeshKind::Torus, {0, 0.12f, 0}, {0.26f, 0.4f, 0.26f}, {1.0f, 0.9f, 0.2f, 1.0f});
    Shape(h, MeshKind::Sphere, {0, 0.58f, 0}, vec3(0.12f), kWhite);
}
void Beanie(rt::Transform& h) {
    const vec4 wool{0.2f, 0.45f, 0.9f, 1.0f};
    Shape(h, MeshKind::Sphere, {0, -0.02f, 0}, {0.62f, 0.5f, 0.62f}, wool);
    Shape(h, MeshKind::Torus, {0, -0.12f, 0}, {0.66f, 0.6f, 0.66f}, kWhite);
    Shape(h, MeshKind::Sphere, {0, 0.26f, 0}, vec3(0.16f), kWhite);
}
void Halo(rt::Transform& h) {
    Shape(h, MeshKind::Torus, {0, 0.22f, 0}, {0.5f, 0.4f, 0.5f}, {1.0f, 0.95f, 0.55f, 1.0f});
}
void DevilHorns(rt::Transform& h) {
    Shape(h, MeshKind::Cone, {-0.18f, 0.02f, 0.05f}, {0.12f, 0.24f, 0.12f}, kRed, {0, 0, 20.0f});
    Shape(h, MeshKind::Cone, {0.18f, 0.02f, 0.05f}, {0.12f, 0.24f, 0.12f}, kRed, {0, 0, -20.0f});
}
void ChefHat(rt::Transform& h) {
    Shape(h, MeshKind::Cylinder, {0, 0.06f, 0}, {0.52f, 0.12f, 0.52f}, kWhite);
    Shape(h, MeshKind::Sphere, {0, 0.26f, 0}, {0.7f, 0.4f, 0.7f}, kWhite);
    Shape(h, MeshKind::Sphere, {0.16f, 0.3f, 0.1f}, {0.34f, 0.3f, 0.34f}, kWhite);
    Shape(h, MeshKind::Sphere, {-0.15f, 0.3f, -0.08f}, {0.34f, 0.3f, 0.34f}, kWhite);
}
void PropellerCap(rt::Transform& h) {
    Shape(h, MeshKind::Sphere, {0, -0.04f, 0}, {0.6f, 0.36f, 0.6f}, {1.0f, 0.85f, 0.1f, 1.0f});
    Shape(h, MeshKind::Cylinder, {0, 0.17f, 0}, {0.04f, 0.06f, 0.04f}, kBlack);
    // The two blades share one centre and height; yaws of 30 and 120 degrees set them at right
    // angles.
    Shape(h, MeshKind::Box, {0, 0.24f, 0}, {0.7f, 0.02f, 0.1f}, kRed, {0, 30.0f, 0});
    Shape(h, MeshKind::Box, {0, 0.24f, 0}, {0.7f, 0.02f, 0.1f}, {0.2f, 0.5f, 1.0f, 1.0f}, {0, 120.0f, 0});
}
void BunnyEars(rt::Transform& h) {
    const vec4 pink{1.0f, 0.72f, 0.82f, 1.0f};
    Shape(h, MeshKind::Capsule, {-0.13f, 0.26f, 0}, {0.13f, 0.22f, 0.06f}, kWhite, {0, 0, 10.0f});
    Shape(h, MeshKind::Capsule, {0.13f, 0.26f, 0}, {0.13f, 0.22f, 0.06f}, kWhite, {0, 0, -10.0f});
    // The pink capsules must stand proud of the white ones to be seen: their front is at 0.02 +
    // 0.02 = 0.04, while the white ear's is at 0.03.
    Shape(h, MeshKind::Capsule, {-0.13f, 0.26f, 0.02f}, {0.07f, 0.16f, 0.04f}, pink, {0, 0, 10.0f});
    Shape(h, MeshKind::Capsule, {0.13f, 0.26f, 0.02f}, {0.07f, 0.16f, 0.04f}, pink, {0, 0, -10.0f});
}
void PirateHat(rt::Transform& h) {
    Shape(h, MeshKind::Capsule, {0, 0.06f, 0}, {0.9f, 0.12f, 0.34f}, kBlack, {0, 0, 90.0f});
    Shape(h, MeshKind::Cone, {0, 0.12f, 0}, {0.9f, 0.26f, 0.3f}, kBlack);
    Shape(h, MeshKind::Sphere, {0, 0.12f, 0.16f}, {0.12f, 0.12f, 0.04f}, kWhite);
}
void WizardHat(rt::Transform& h) {
    const vec4 purple{0.45f, 0.2f, 0.75f, 1.0f};
    Shape(h, MeshKind::Cylinder, {0, -0.04f, 0}, {0.9f, 0.02f, 0.9f}, purple);
    Shape(h, MeshKind::Cone, {0, 0.0f, 0}, {0.5f, 0.8f, 0.5f}, purple);
    // The higher star sits nearer the axis, about 0.2 out against 0.22 for the lower one, because
    // the cone narrows upwards.
    Shape(h, MeshKind::Sphere, {0.1f, 0.3f, 0.17f}, vec3(0.08f), kGold);
    Shape(h, MeshKind::Sphere, {-0.1f, 0.14f, 0.2f}, vec3(0.06f), kGold);
}
void Headphones(rt::Transform& h) {
    Shape(h, MeshKind::Torus, {0, -0.12f, 0}, {0.66f, 0.8f, 0.66f}, kBlack, {0, 0, 90.0f});
    // Turned 90 degrees about z so the flat ends face the ears. The mount is 0.42 above the head
    // joint, so -0.28 puts the cups at 0.14, close to the head's centre at 0.16.
    Shape(h, MeshKind::Cylinder, {-0.33f, -0.28f, 0}, {0.2f, 0.05f, 0.2f}, kRed, {0, 0, 90.0f});
    Shape(h, MeshKind::Cylinder, {0.33f, -0.28f, 0}, {0.2f, 0.05f, 0.2f}, kRed, {0, 0, 90.0f});
}
void Bowler(rt::Transform& h) {
    const vec4 grey{0.3f, 0.3f, 0.32f, 1.0f};
    Shape(h, MeshKind::Cylinder, {0, -0.05f, 0}, {0.72f, 0.02f, 0.72f}, grey);
    Shape(h, MeshKind::Sphere, {0, 0.06f, 0}, {0.5f, 0.4f, 0.5f}, grey);
    Shape(h, MeshKind::Cylinder, {0, -0.02f, 0}, {0.51f, 0.03f, 0.51f}, kBrown);
}
void KnightHelmet(rt::Transform& h) {
    Shape(h, MeshKind::Cylinder, {0, -0.14f, 0}, {0.66f, 0.3f, 0.66f}, kSteel);
    Shape(h, MeshKind::Sphere, {0, 0.12f, 0}, {0.66f, 0.3f, 0.66f}, kSteel);
    Shape(h, MeshKind::Box, {0, -0.16f, 0.32f}, {0.4f, 0.04f, 0.04f}, kBlack);
    // A turn of -60 degrees about x tips the plume's upper end towards the back of the head.
    Shape(h, MeshKind::Capsule, {0, 0.3f, -0.06f}, {0.1f, 0.14f, 0.3f}, kRed, {-60.0f, 0, 0});
}
void GraduationCap(rt::Transform& h) {
    Shape(h, MeshKind::Cylinder, {0, 0.0f, 0}, {0.5f, 0.08f, 0.5f}, kBlack);
    // The 45 degree yaw points a corner of the board forwards.
    Shape(h, MeshKind::Box, {0, 0.1f, 0}, {0.78f, 0.03f, 0.78f}, kBlack, {0, 45.0f, 0});
    Shape(h, MeshKind::Cylinder, {0.28f, 0.0f, 0.0f}, {0.02f, 0.1f, 0.02f}, kGold);
    Shape(h, MeshKind::Sphere, {0.28f, -0.1f, 0.0f}, vec3(0.06f), kGold);
}
void FlowerCrown(rt::Transform& h) {
    Shape(h, MeshKind::Torus, {0, -0.04f, 0}, {0.6f, 0.3f, 0.6f}, {0.25f, 0.65f, 0.25f, 1.0f});
    const vec4 petals[] = {{1.0f, 0.4f, 0.6f, 1.0f}, {1.0f, 0.9f, 0.2f, 1.0f}, {0.6f, 0.4f, 1.0f, 1.0f}};
    for (int i = 0; i < 6; ++i) {
        const float a = glm::radians(60.0f * static_cast<float>(i));
        // Six flowers 60 degrees apart with three colours in turn, so flowers i and i + 3, which
        // lie opposite each other, match.
        Shape(h, MeshKind::Sphere, {0.29f * std::sin(a), 0.0f, 0.29f * std::cos(a)}, vec3(0.12f), petals[i % 3]);
    }
}

// In the order of the accessory types H1 to H19; the shop names them in
// the same order (AccessoryTitle).
using Dress = void (*)(rt::Transform&);
// The position alone ties a function to its type: entry 0 is H1 and entry 18 is H19. Reordering
// changes which hat a type shows.
constexpr std::array<Dress, kHatCount> kHats{
    Cap,    TopHat,      Crown,      CowboyHat, VikingHelmet, PartyCone,    Beanie,        Halo,       DevilHorns, ChefHat,
    PropellerCap, BunnyEars, PirateHat, WizardHat, Headphones, Bowler, KnightHelmet, GraduationCap, FlowerCrown,
};

const std::array<rt::Prefab, kHatCount>& Templates() {
    static const std::array<rt::Prefab, kHatCount> templates = [] {
        auto make = [](int index) {
            // Index 6 gives "Hat_H7", the form that Find compares with.
            const std::string name = "Hat_H" + std::to_string(index + 1);
            // Name and index are captured by value because the builder runs after make has
            // returned.
            return rt::Prefab(name, [name, index](rt::Transform* parent) {
                rt::GameObject* hat = rt::GameObject::Create(name, parent);
                kHats[static_cast<std::size_t>(index)](hat->transform());
                return hat;
            });
        };
        // Expands to make(0) through make(18) in one initialiser, so the prefabs need no default
        // constructor.
        return [&]<std::size_t... I>(std::index_sequence<I...>) {
            return std::array<rt::Prefab, kHatCount>{make(static_cast<int>(I))...};
        }(std::make_index_sequence<kHatCount>{});
    }();
    return templates;
}
}  // namespace

const rt::Prefab* HatPrefabs::Get(AccessoryType type) {
    // H1 (1) maps to entry 0. HAT (0) gives -1 and SET_0 (100) gives 99, so the range check turns
    // both into null.
    const int index = static_cast<int>(type) - 1;
    if (index < 0 || index >= kHatCount) return nullptr;
    return &Templates()[static_cast<std::size_t>(index)];
}

const rt::Prefab* HatPrefabs::Find(std::string_view model) {
    // The pointer returned stays valid because the array is static.
    for (const rt::Prefab& prefab : Templates())
        if (prefab.name() == model) return &prefab;
    return nullptr;
}

/*
 * Translates between layer names, indices and bit masks, and keeps the collision matrix as one
 * 32-bit row per layer. Both rows of a pair are written together, so either layer gives the same
 * answer.
 */
#include "engine/physics/PhysicsLayers.h"

namespace rt {

namespace {
// The project's layer settings, from index 0 up; the rest stay unnamed.
constexpr std::string_view kProjectLayers[] = {
    "Default",        "TransparentFX", "Ignore Raycast", "Water",          "UI",
    "Ignore Physics", "Bot",           "Boss",           "Obstacle",       "Sensor",
    "Balcony",        "Ragdoll",       "PlayerToPlayer", "PlayerToOther",  "Item",
    "Fragment",       "Boundary",      "Obstacle24",
};
// LayerToName returns a reference, so its empty answer has to outlive the call.
const std::string kNoName;
}  // namespace

PhysicsLayers::PhysicsLayers() {
    for (std::size_t i = 0; i < std::size(kProjectLayers); ++i) names_[i] = std::string(kProjectLayers[i]);
    matrix_.fill(kAllLayers);
}

int PhysicsLayers::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings; without this an empty name would match the first of them,
    // index 18 at the start.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (names_[i] == name) return i;
    return -1;
}

const std::string& PhysicsLayers::LayerToName(int layer) const {
    return layer >= 0 && layer < kCount ? names_[layer] : kNoName;
}

void PhysicsLayers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) names_[layer] = std::move(name);
}

PhysicsLayers::Mask PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) const {
    Mask mask = 0;
    for (std::string_view name : names) mask |= MaskOf(NameToLayer(name));
    return mask;
}

void PhysicsLayers::SetCollision(int a, int b, bool collide) {
    if (a < 0 || a >= kCount || b < 0 || b >= kCount) return;
    if (collide) {
        // SetCollision(3, 5, false) clears bit 5 in row 3 and bit 3 in row 5.
        matrix_[a] |= MaskOf(b);
        matrix_[b] |= MaskOf(a);
    } else {
        matrix_[a] &= ~MaskOf(b);
        matrix_[b] &= ~MaskOf(a);
    }
    ++version_;
}

bool PhysicsLayers::GetCollision(int a, int b) const { return (CollisionMask(a) & MaskOf(b)) != 0; }

}  // namespace rt

/*
 * Keeps a name per layer and a symmetric collision matrix stored as one bit mask per layer. One
 * static table takes the project's names, and default construction copies that table, so renaming
 * it later leaves existing tables unchanged. Layers out of range read as an empty name or an empty
 * mask.
 */
#include "engine/physics/PhysicsLayers.h"

namespace rt {

namespace {
const std::string kNoName;
}  // namespace

// The tag gives the static table a constructor of its own; the default one copies that table and
// would re-enter its initialization.
PhysicsLayers::PhysicsLayers(Unnamed) { matrix_.fill(kAllLayers); }

PhysicsLayers::PhysicsLayers() : PhysicsLayers(Project()) {}

PhysicsLayers& PhysicsLayers::ProjectTable() {
    static PhysicsLayers table{Unnamed{}};
    return table;
}

const PhysicsLayers& PhysicsLayers::Project() { return ProjectTable(); }

void PhysicsLayers::SetProjectNames(const std::vector<std::string>& names) {
    PhysicsLayers& table = ProjectTable();
    for (int i = 0; i < kCount; ++i)
        table.names_[i] = static_cast<std::size_t>(i) < names.size() ? names[static_cast<std::size_t>(i)] : kNoName;
}

int PhysicsLayers::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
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
    // Both rows change together: for layers 3 and 5, row 3 gets bit 5 and row 5 gets bit 3.
    if (collide) {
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

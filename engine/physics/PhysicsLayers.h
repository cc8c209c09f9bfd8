#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// The physics layers: a name for each of the 32 indices and the matrix of
// which layers collide (and meet in triggers). A layer mask has bit i set
// for layer i. The names are the game's: it names its layers once at start
// (SetProjectNames), and every table made after starts with them.
class PhysicsLayers {
public:
    static constexpr int kCount = 32;
    using Mask = std::uint32_t;
    static constexpr Mask kAllLayers = ~Mask{0};

    // Starts with the project's layer names and every pair colliding.
    PhysicsLayers();

    // Names the project's layers from index 0 up, for every table made
    // after; the rest stay unnamed.
    static void SetProjectNames(const std::vector<std::string>& names);
    // The table a new physics world starts from.
    static const PhysicsLayers& Project();

    // -1 for a name no layer has.
    int NameToLayer(std::string_view name) const;
    // Empty for an unnamed or out-of-range index.
    const std::string& LayerToName(int layer) const;
    void SetName(int layer, std::string name);
    // Mask of the named layers; unknown names add nothing.
    Mask GetMask(std::initializer_list<std::string_view> names) const;
    static Mask MaskOf(int layer) { return layer >= 0 && layer < kCount ? Mask{1} << layer : 0; }

    void SetCollision(int a, int b, bool collide);
    bool GetCollision(int a, int b) const;
    // The layers that `layer` collides with.
    Mask CollisionMask(int layer) const { return layer >= 0 && layer < kCount ? matrix_[layer] : 0; }

    // Changes whenever the matrix changes, so the world can refilter.
    unsigned version() const { return version_; }

private:
    struct Unnamed {};
    explicit PhysicsLayers(Unnamed);
    static PhysicsLayers& ProjectTable();

    std::array<std::string, kCount> names_;
    std::array<Mask, kCount> matrix_;
    unsigned version_ = 0;
};

}  // namespace rt

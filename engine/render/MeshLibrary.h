#pragma once

#include "engine/render/Mesh.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace rt {

using MeshId = std::uint32_t;

// The built-in shapes. Their ids are their enum values, so a renderer can
// name a mesh without asking the library. Sizes follow the usual unit
// primitives: box, sphere and quad 1 across; capsule and cylinder 1 across
// and 2 tall; cone 1 across and 1 tall; torus and gear 1 across, lying flat.
enum class MeshKind : MeshId {
    Box,
    Sphere,
    Capsule,
    Cylinder,
    Cone,
    Torus,
    Wedge,   // a ramp: low edge at -z, high edge at +z
    Gear,    // twelve teeth, 0.2 thick
    Quad,    // flat on the ground (xz plane), facing +y
    Count
};

constexpr MeshId ToMeshId(MeshKind kind) { return static_cast<MeshId>(kind); }

// Every mesh the game draws: the procedural shapes built at construction
// and any mesh added later. Meshes never change once added, so a backend
// uploads each one exactly once.
class MeshLibrary {
public:
    MeshLibrary();

    MeshId Add(Mesh mesh);
    const Mesh& Get(MeshId id) const { return meshes_[id]; }
    std::size_t Count() const { return meshes_.size(); }
    // For set-up code only; returns Count() when nothing has that name.
    MeshId Find(std::string_view name) const;

    static Mesh BuildBox();
    static Mesh BuildSphere(int segments = 24, int rings = 14);
    static Mesh BuildCapsule(int segments = 20, int capRings = 6);
    static Mesh BuildCylinder(int segments = 24);
    static Mesh BuildCone(int segments = 24);
    static Mesh BuildTorus(int segments = 32, int sides = 12);
    static Mesh BuildWedge();
    static Mesh BuildGear(int teeth = 12);
    static Mesh BuildQuad();

private:
    std::vector<Mesh> meshes_;
};

}  // namespace rt

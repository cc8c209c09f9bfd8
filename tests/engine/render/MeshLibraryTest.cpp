/*
 * Checks the geometry of the built-in meshes and the ids the library hands out. A parameterised
 * test measures each listed mesh's bounds, normals and winding against a table of expected sizes.
 * A second test adds a custom mesh and looks meshes up by name.
 */
#include "engine/render/MeshLibrary.h"

#include <gtest/gtest.h>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <string>

namespace rt {
namespace {

struct ShapeCase {
    const char* name;
    MeshKind kind;
    glm::vec3 extent;  // full size along each axis
};

void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }

class MeshShapes : public ::testing::TestWithParam<ShapeCase> {};

// Every face must wind outwards, or back-face culling eats the shape.
TEST_P(MeshShapes, IsClosedOverItsSizeAndWindsOutward) {
    const MeshLibrary library;
    const Mesh& mesh = library.Get(ToMeshId(GetParam().kind));
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);

    // The bounds start inside out, so the first vertex replaces both of them.
    glm::vec3 low(1e9f), high(-1e9f);
    for (const Vertex& v : mesh.vertices) {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
    const glm::vec3 size = high - low;
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(size[axis], GetParam().extent[axis], 0.01f) << "axis " << axis;
    EXPECT_NEAR(glm::length((low + high) * 0.5f), 0.0f, 1e-3f) << "centred on the origin";

    int inward = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
        const Vertex& a = mesh.vertices[mesh.indices[i]];
        const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
        const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
        // The cross product points to the side the triangle faces by its winding. Comparing it
        // with the vertex normals also works for shapes with hollows, such as the torus, where the
        // inner faces rightly point towards the centre.
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // A triangle without area has no direction, and its dot product of about zero could count
        // as inward below.
        if (glm::length(face) < 1e-7f) continue;  // the degenerate triangles at a pole
        if (glm::dot(face, a.normal + b.normal + c.normal) <= 0.0f) ++inward;
    }
    EXPECT_EQ(inward, 0);
}

// A quad lies flat in the xz plane, so its extent along y is 0, while the capsule and cylinder are
// twice as tall as they are wide.
INSTANTIATE_TEST_SUITE_P(Builtins, MeshShapes,
                         ::testing::Values(ShapeCase{"Box", MeshKind::Box, {1, 1, 1}},
                                           ShapeCase{"Sphere", MeshKind::Sphere, {1, 1, 1}},
                                           ShapeCase{"Capsule", MeshKind::Capsule, {1, 2, 1}},
                                           ShapeCase{"Cylinder", MeshKind::Cylinder, {1, 2, 1}},
                                           ShapeCase{"Cone", MeshKind::Cone, {1, 1, 1}},
                                           ShapeCase{"Torus", MeshKind::Torus, {1, 0.3f, 1}},
                                           ShapeCase{"Wedge", MeshKind::Wedge, {1, 1, 1}},
                                           ShapeCase{"Gear", MeshKind::Gear, {1, 0.2f, 1}},
                                           ShapeCase{"Quad", MeshKind::Quad, {1, 0, 1}}),
                         [](const ::testing::TestParamInfo<ShapeCase>& p) { return std::string(p.param.name); });

TEST(MeshLibrary, AddedMeshesGetNewIdsAndAreFoundByName) {
    MeshLibrary library;
    Mesh custom = MeshLibrary::BuildBox();
    custom.name = "Crate";
    const MeshId id = library.Add(std::move(custom));
    // Count stands after the built-in kinds, so its value is the first free id.
    EXPECT_EQ(id, ToMeshId(MeshKind::Count));
    EXPECT_EQ(library.Find("Crate"), id);
    EXPECT_EQ(library.Find("Capsule"), ToMeshId(MeshKind::Capsule));
    // A name that isn't found gives Count(), one past the last id in use.
    EXPECT_EQ(library.Find("Nothing"), library.Count());
}

}  // namespace
}  // namespace rt

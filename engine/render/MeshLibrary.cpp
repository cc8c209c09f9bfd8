/*
 * Builds the stock meshes and hands out ids that are indices into one vector. Round shapes are
 * made as a profile of radius, height and normal, which Revolve sweeps around the y axis, with
 * AddDisc closing open ends. Flat-sided shapes go through AddFlatFace, which gives each face its
 * own vertices so that edges stay sharp. The gear builds its own caps and uses AddFlatFace for its
 * rim. All stock shapes are centred on the origin and span at most -0.5 to 0.5 in x and z.
 */
#include "engine/render/MeshLibrary.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace rt {
namespace {

constexpr float kTau = glm::two_pi<float>();

// One point of a profile that is swept around the y axis: distance from the
// axis, height, and the profile's outward normal in the same (r, y) plane.
struct ProfilePoint {
    float radius;
    float y;
    glm::vec2 normal;
};

// The minus on z makes growing angles run counter-clockwise seen from above: 0 lies on +x and a
// quarter turn on -z. The winding in Revolve, AddDisc and BuildGear depends on this direction.
glm::vec3 AroundY(float radius, float y, float angle) {
    return {radius * std::cos(angle), y, -radius * std::sin(angle)};
}

// Sweeps a profile ordered from top to bottom around the y axis. The seam
// column is duplicated so the texture wraps once.
void Revolve(Mesh& mesh, const std::vector<ProfilePoint>& profile, int segments) {
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    const auto rows = static_cast<std::uint32_t>(profile.size());
    for (std::uint32_t i = 0; i < rows; ++i) {
        const ProfilePoint& p = profile[i];
        // v falls from 1 on the first row to 0 on the last, by row count and not by distance. The
        // division needs at least two profile points.
        const float v = 1.0f - static_cast<float>(i) / static_cast<float>(rows - 1);
        for (int j = 0; j <= segments; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(segments);
            const float angle = u * kTau;
            // A normal sweeps just like a position, with its radial part in place of the radius.
            const glm::vec3 normal = glm::normalize(AroundY(p.normal.x, p.normal.y, angle));
            mesh.AddVertex(AroundY(p.radius, p.y, angle), normal, {u, v});
        }
    }
    const auto columns = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t i = 0; i + 1 < rows; ++i) {
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
            const std::uint32_t a = first + i * columns + j;
            const std::uint32_t b = a + columns;
            // a is on the upper row and b right below it, so a, b, b + 1 faces outward when the
            // profile runs from top to bottom. Where a row has radius zero, as at a pole or the
            // cone's tip, one of the two triangles collapses and draws nothing.
            mesh.AddTriangle(a, b, b + 1);
            mesh.AddTriangle(a, b + 1, a + 1);
        }
    }
}

// A flat round cap at height y, facing up or down.
void AddDisc(Mesh& mesh, float y, float radius, bool facingUp, int segments) {
    const glm::vec3 normal{0.0f, facingUp ? 1.0f : -1.0f, 0.0f};
    const std::uint32_t center = mesh.AddVertex({0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
    // The last rim vertex repeats the first one's position, so a + 1 below needs no wrap-around.
    for (int j = 0; j <= segments; ++j) {
        const float angle = kTau * static_cast<float>(j) / static_cast<float>(segments);
        const glm::vec2 uv{0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle)};
        mesh.AddVertex(AroundY(radius, y, angle), normal, uv);
    }
    for (int j = 0; j < segments; ++j) {
        const std::uint32_t a = center + 1 + static_cast<std::uint32_t>(j);
        // The rim runs counter-clockwise from above, so the downward cap swaps two corners to face
        // the other way.
        if (facingUp) mesh.AddTriangle(center, a, a + 1);
        else mesh.AddTriangle(center, a + 1, a);
    }
}

// A flat polygon face whose winding is chosen from its normal, so the
// hand-made shapes cannot end up inside out.
void AddFlatFace(Mesh& mesh, std::initializer_list<glm::vec3> corners, glm::vec3 normal) {
    // Corners must go around the edge in order, in either direction, and form a flat convex shape,
    // since the face is cut as a fan from its first corner. The first three must not lie on one
    // line, or the turn test has no direction to compare.
    std::vector<glm::vec3> points(corners);
    const glm::vec3 turn = glm::cross(points[1] - points[0], points[2] - points[0]);
    // Reversing also changes which corner gets which texture coordinate, as those are handed out
    // afterwards.
    if (glm::dot(turn, normal) < 0.0f) std::reverse(points.begin(), points.end());
    static constexpr glm::vec2 kUvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (std::size_t i = 0; i < points.size(); ++i) mesh.AddVertex(points[i], normal, kUvs[i % 4]);
    for (std::uint32_t i = 1; i + 1 < points.size(); ++i) mesh.AddTriangle(first, first + i, first + i + 1);
}

// Appends an arc of radius 0.5, with theta measured from +y: 0 gives the point (0, centerY + 0.5)
// and a quarter turn gives (0.5, centerY). Both ends are included, so it adds rings + 1 points,
// and rings must not be zero.
void AddHemisphere(std::vector<ProfilePoint>& profile, float centerY, float fromTheta, float toTheta, int rings) {
    for (int i = 0; i <= rings; ++i) {
        const float theta = fromTheta + (toTheta - fromTheta) * static_cast<float>(i) / static_cast<float>(rings);
        const glm::vec2 n{std::sin(theta), std::cos(theta)};
        profile.push_back({0.5f * n.x, centerY + 0.5f * n.y, n});
    }
}

}  // namespace

MeshLibrary::MeshLibrary() {
    // The slots must exist before they are assigned by index. A kind without a builder line here
    // would stay an empty, unnamed mesh, and meshes from Add get ids after the stock ones.
    meshes_.resize(static_cast<std::size_t>(MeshKind::Count));
    meshes_[ToMeshId(MeshKind::Box)] = BuildBox();
    meshes_[ToMeshId(MeshKind::Sphere)] = BuildSphere();
    meshes_[ToMeshId(MeshKind::Capsule)] = BuildCapsule();
    meshes_[ToMeshId(MeshKind::Cylinder)] = BuildCylinder();
    meshes_[ToMeshId(MeshKind::Cone)] = BuildCone();
    meshes_[ToMeshId(MeshKind::Torus)] = BuildTorus();
    meshes_[ToMeshId(MeshKind::Wedge)] = BuildWedge();
    meshes_[ToMeshId(MeshKind::Gear)] = BuildGear();
    meshes_[ToMeshId(MeshKind::Quad)] = BuildQuad();
}

MeshId MeshLibrary::Add(Mesh mesh) {
    meshes_.push_back(std::move(mesh));
    return static_cast<MeshId>(meshes_.size() - 1);
}

MeshId MeshLibrary::Find(std::string_view name) const {
    for (std::size_t i = 0; i < meshes_.size(); ++i) {
        if (meshes_[i].name == name) return static_cast<MeshId>(i);
    }
    // One past the last id means no match; it must not be used as an index, and a later Add would
    // give that same id to a real mesh.
    return static_cast<MeshId>(meshes_.size());
}

Mesh MeshLibrary::BuildBox() {
    Mesh mesh;
    mesh.name = "Box";
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            const glm::vec3 n = axes[axis] * sign;
            const glm::vec3 u = axes[(axis + 1) % 3] * 0.5f;
            const glm::vec3 v = axes[(axis + 2) % 3] * 0.5f;
            const glm::vec3 c = n * 0.5f;
            // The corners turn towards the positive axis for both signs, so AddFlatFace keeps the
            // order for +x and reverses it for -x. Six faces of four vertices make 24.
            AddFlatFace(mesh, {c - u - v, c + u - v, c + u + v, c - u + v}, n);
        }
    }
    return mesh;
}

Mesh MeshLibrary::BuildSphere(int segments, int rings) {
    Mesh mesh;
    mesh.name = "Sphere";
    std::vector<ProfilePoint> profile;
    // Half a turn of theta takes the arc from the top pole to the bottom one, a whole sphere.
    AddHemisphere(profile, 0.0f, 0.0f, glm::pi<float>(), rings);
    Revolve(mesh, profile, segments);
    return mesh;
}

Mesh MeshLibrary::BuildCapsule(int segments, int capRings) {
    Mesh mesh;
    mesh.name = "Capsule";
    std::vector<ProfilePoint> profile;
    AddHemisphere(profile, 0.5f, 0.0f, glm::half_pi<float>(), capRings);
    // Both arcs end at the equator, but at heights 0.5 and -0.5, so Revolve's band between those
    // two rows becomes the straight side. The total height is 2.
    AddHemisphere(profile, -0.5f, glm::half_pi<float>(), glm::pi<float>(), capRings);
    Revolve(mesh, profile, segments);
    return mesh;
}

Mesh MeshLibrary::BuildCylinder(int segments) {
    Mesh mesh;
    mesh.name = "Cylinder";
    Revolve(mesh, {{0.5f, 1.0f, {1, 0}}, {0.5f, -1.0f, {1, 0}}}, segments);
    AddDisc(mesh, 1.0f, 0.5f, true, segments);
    AddDisc(mesh, -1.0f, 0.5f, false, segments);
    return mesh;
}

Mesh MeshLibrary::BuildCone(int segments) {
    Mesh mesh;
    mesh.name = "Cone";
    // The side falls 1 while moving out 0.5, direction (0.5, -1), and (1, 0.5) is perpendicular to
    // it. The tip gets one vertex per column, each with its own side's normal.
    const glm::vec2 slant = glm::normalize(glm::vec2{1.0f, 0.5f});
    Revolve(mesh, {{0.0f, 0.5f, slant}, {0.5f, -0.5f, slant}}, segments);
    AddDisc(mesh, -0.5f, 0.5f, false, segments);
    return mesh;
}

Mesh MeshLibrary::BuildTorus(int segments, int sides) {
    Mesh mesh;
    mesh.name = "Torus";
    constexpr float kMajor = 0.35f;
    constexpr float kMinor = 0.15f;
    std::vector<ProfilePoint> profile;
    // Walked clockwise in the (r, y) plane so the normal sits on the left of
    // the walk, as Revolve expects of a top-to-bottom profile.
    for (int i = 0; i <= sides; ++i) {
        // The last point repeats the first to close the tube and give v its own seam. Radii run
        // from 0.35 - 0.15 = 0.2 at the hole to 0.5 outside.
        const float t = -kTau * static_cast<float>(i) / static_cast<float>(sides);
        const glm::vec2 n{std::cos(t), std::sin(t)};
        profile.push_back({kMajor + kMinor * n.x, kMinor * n.y, n});
    }
    Revolve(mesh, profile, segments);
    return mesh;
}

Mesh MeshLibrary::BuildWedge() {
    Mesh mesh;
    mesh.name = "Wedge";
    const glm::vec3 lowLeft{-0.5f, -0.5f, -0.5f}, lowRight{0.5f, -0.5f, -0.5f};
    const glm::vec3 backLeft{-0.5f, -0.5f, 0.5f}, backRight{0.5f, -0.5f, 0.5f};
    const glm::vec3 topLeft{-0.5f, 0.5f, 0.5f}, topRight{0.5f, 0.5f, 0.5f};
    AddFlatFace(mesh, {lowLeft, lowRight, backRight, backLeft}, {0, -1, 0});
    AddFlatFace(mesh, {backLeft, backRight, topRight, topLeft}, {0, 0, 1});
    AddFlatFace(mesh, {lowLeft, lowRight, topRight, topLeft}, glm::normalize(glm::vec3{0, 1, -1}));
    AddFlatFace(mesh, {lowRight, backRight, topRight}, {1, 0, 0});
    AddFlatFace(mesh, {lowLeft, backLeft, topLeft}, {-1, 0, 0});
    return mesh;
}

Mesh MeshLibrary::BuildGear(int teeth) {
    Mesh mesh;
    mesh.name = "Gear";
    constexpr float kHalfThickness = 0.1f;
    constexpr float kTip = 0.5f;
    constexpr float kRoot = 0.4f;
    // Four outline points per tooth: root, rising flank, tip, falling flank.
    std::vector<glm::vec2> outline;  // (radius, angle)
    const float pitch = kTau / static_cast<float>(teeth);
    // With 8 teeth the pitch is 45 degrees, and the first tooth's points lie at 0, 9, 20.25 and
    // 29.25 degrees. The rest, up to 45, is the gap before the next tooth.
    for (int k = 0; k < teeth; ++k) {
        const float a = pitch * static_cast<float>(k);
        outline.push_back({kRoot, a});
        outline.push_back({kTip, a + pitch * 0.2f});
        outline.push_back({kTip, a + pitch * 0.45f});
        outline.push_back({kRoot, a + pitch * 0.65f});
    }
    const auto count = static_cast<std::uint32_t>(outline.size());
    for (float sign : {1.0f, -1.0f}) {
        const glm::vec3 normal{0.0f, sign, 0.0f};
        // The outline is not convex, so each cap is a fan around a centre vertex, from which every
        // outline point can be reached without crossing an edge.
        const std::uint32_t center = mesh.AddVertex({0.0f, sign * kHalfThickness, 0.0f}, normal, {0.5f, 0.5f});
        for (const glm::vec2& p : outline) {
            const glm::vec3 pos = AroundY(p.x, sign * kHalfThickness, p.y);
            mesh.AddVertex(pos, normal, {0.5f + pos.x, 0.5f - pos.z});
        }
        for (std::uint32_t j = 0; j < count; ++j) {
            const std::uint32_t a = center + 1 + j;
            // The modulo joins the last outline point to the first. No seam copy is needed because
            // the texture is laid flat across the cap.
            const std::uint32_t b = center + 1 + (j + 1) % count;
            if (sign > 0.0f) mesh.AddTriangle(center, a, b);
            else mesh.AddTriangle(center, b, a);
        }
    }
    for (std::uint32_t j = 0; j < count; ++j) {
        const glm::vec2 p = outline[j];
        const glm::vec2 q = outline[(j + 1) % count];
        const glm::vec3 top0 = AroundY(p.x, kHalfThickness, p.y), top1 = AroundY(q.x, kHalfThickness, q.y);
        const glm::vec3 bottom0 = AroundY(p.x, -kHalfThickness, p.y), bottom1 = AroundY(q.x, -kHalfThickness, q.y);
        // Computed from the corners in outward order, so AddFlatFace never reverses these walls;
        // its turn test cannot catch a wrong order here.
        const glm::vec3 normal = glm::normalize(glm::cross(bottom0 - top0, bottom1 - top0));
        AddFlatFace(mesh, {top0, bottom0, bottom1, top1}, normal);
    }
    return mesh;
}

Mesh MeshLibrary::BuildQuad() {
    Mesh mesh;
    mesh.name = "Quad";
    // These corners turn downward, so AddFlatFace reverses them: u then grows with x, and v grows
    // towards -z.
    AddFlatFace(mesh, {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}}, {0, 1, 0});
    return mesh;
}

}  // namespace rt

/*
 * Appends geometry to a mesh: AddVertex returns the index that AddTriangle expects, and equal
 * vertices are not merged.
 */
#include "engine/render/Mesh.h"

namespace rt {

std::uint32_t Mesh::AddVertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
    vertices.push_back({position, normal, uv});
    return static_cast<std::uint32_t>(vertices.size() - 1);
}

void Mesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

}  // namespace rt

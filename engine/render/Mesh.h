#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace rt {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
};

// Triangle list with outward normals; each triangle winds so that
// cross(b - a, c - a) points out of the shape.
// Kept on the CPU as the source the backends upload once.
struct Mesh {
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    // Appends a vertex and returns its index, for the builders.
    std::uint32_t AddVertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
};

}  // namespace rt

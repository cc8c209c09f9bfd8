#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <string_view>

// Small builders shared by the road, obstacle, item and effect templates:
// the palette of the road and a coloured shape or a collider in one call.
namespace MapShapes {

// Hazards are red and white, pickups warm and bright, the road light.
inline constexpr glm::vec4 kHazardRed{0.90f, 0.16f, 0.16f, 1.0f};
inline constexpr glm::vec4 kHazardWhite{0.97f, 0.97f, 0.97f, 1.0f};
inline constexpr glm::vec4 kSteel{0.55f, 0.58f, 0.62f, 1.0f};
inline constexpr glm::vec4 kDark{0.16f, 0.16f, 0.18f, 1.0f};
inline constexpr glm::vec4 kGold{1.0f, 0.80f, 0.15f, 1.0f};
inline constexpr glm::vec4 kGlass{0.70f, 0.88f, 1.0f, 0.45f};
// Lit by the sun and the sky the road comes out a light grey, so the white
// lane dashes and the soft shadows still show on it.
inline constexpr glm::vec4 kRoad{0.68f, 0.68f, 0.66f, 1.0f};
inline constexpr glm::vec4 kLaneMark{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kFence{0.98f, 0.62f, 0.20f, 1.0f};
inline constexpr glm::vec4 kStage{0.36f, 0.42f, 0.78f, 1.0f};

// An empty object under `parent` at a local pose.
rt::GameObject* Node(std::string name, rt::Transform* parent, const glm::vec3& position = glm::vec3(0.0f),
                     const glm::vec3& eulerDegrees = glm::vec3(0.0f));
// A coloured built-in mesh under `parent`, `scale` being its size in unit-mesh terms.
rt::MeshRenderer* Shape(std::string name, rt::Transform* parent, rt::MeshKind mesh, const glm::vec3& position,
                        const glm::vec3& scale, const glm::vec4& color,
                        const glm::vec3& eulerDegrees = glm::vec3(0.0f));
// A box of stripes across its width: red and white bands, the look of a hazard.
void HazardBox(std::string_view name, rt::Transform* parent, const glm::vec3& position, const glm::vec3& size,
               int stripes);
// Collider helpers: the object's tag and layer are set with it.
rt::BoxCollider* Box(rt::GameObject& object, const glm::vec3& size, const glm::vec3& center, bool trigger,
                     std::string_view tag, int layer);
rt::SphereCollider* Sphere(rt::GameObject& object, float radius, const glm::vec3& center, bool trigger,
                           std::string_view tag, int layer);

}  // namespace MapShapes

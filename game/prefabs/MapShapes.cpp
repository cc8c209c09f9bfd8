/*
 * Wraps the creation of game objects for the prefab builders: one call gives a posed node, a
 * coloured mesh or a striped box, or adds a configured collider to an object. Shape builds on Node
 * and HazardBox on both, while Box and Sphere change the object they are given, tag and layer
 * included.
 */
#include "game/prefabs/MapShapes.h"

#include <algorithm>

namespace MapShapes {

rt::GameObject* Node(std::string name, rt::Transform* parent, const glm::vec3& position,
                     const glm::vec3& eulerDegrees) {
    rt::GameObject* object = rt::GameObject::Create(std::move(name), parent);
    object->transform().SetLocalPosition(position);
    if (eulerDegrees != glm::vec3(0.0f)) object->transform().SetLocalEulerAngles(eulerDegrees);
    return object;
}

rt::MeshRenderer* Shape(std::string name, rt::Transform* parent, rt::MeshKind mesh, const glm::vec3& position,
                        const glm::vec3& scale, const glm::vec4& color, const glm::vec3& eulerDegrees) {
    rt::GameObject* object = Node(std::move(name), parent, position, eulerDegrees);
    // The scale is on the shape's own transform, so anything parented to it would be stretched;
    // compound parts hang from an unscaled Node.
    object->transform().SetLocalScale(scale);
    auto* renderer = object->AddComponent<rt::MeshRenderer>(mesh);
    renderer->SetColor(color);
    return renderer;
}

void HazardBox(std::string_view name, rt::Transform* parent, const glm::vec3& position, const glm::vec3& size,
               int stripes) {
    rt::GameObject* holder = Node(std::string(name), parent, position);
    // A count below 1 becomes 1, which keeps the division defined. With width 4 and 8 stripes,
    // bands are 0.5 wide and centred from -1.75 to 1.75.
    const int count = std::max(stripes, 1);
    const float width = size.x / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const float x = -0.5f * size.x + (static_cast<float>(i) + 0.5f) * width;
        Shape("Stripe", &holder->transform(), rt::MeshKind::Box, glm::vec3(x, 0.0f, 0.0f),
              glm::vec3(width, size.y, size.z), i % 2 == 0 ? kHazardRed : kHazardWhite);
    }
}

rt::BoxCollider* Box(rt::GameObject& object, const glm::vec3& size, const glm::vec3& center, bool trigger,
                     std::string_view tag, int layer) {
    auto* collider = object.AddComponent<rt::BoxCollider>();
    collider->SetSize(size);
    collider->SetCenter(center);
    collider->SetIsTrigger(trigger);
    // Tag and layer belong to the object, so a second collider added with other values changes
    // them for the first one too.
    object.SetTag(std::string(tag));
    object.SetLayer(layer);
    return collider;
}

rt::SphereCollider* Sphere(rt::GameObject& object, float radius, const glm::vec3& center, bool trigger,
                           std::string_view tag, int layer) {
    auto* collider = object.AddComponent<rt::SphereCollider>();
    collider->SetRadius(radius);
    collider->SetCenter(center);
    collider->SetIsTrigger(trigger);
    object.SetTag(std::string(tag));
    object.SetLayer(layer);
    return collider;
}

}  // namespace MapShapes

#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace rt {

// Where one frame is seen from. The world is left-handed like the game's
// content (+x right, +y up, +z forward), so the view looks down its +z and
// the projection maps that to OpenGL's clip space.
struct CameraView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;

    void LookAt(glm::vec3 eye, glm::vec3 target, glm::vec3 up = {0.0f, 1.0f, 0.0f});
    // View from a world pose (the camera looks along the pose's +z).
    void SetPose(const glm::mat4& cameraToWorld);
    void SetPerspective(float fieldOfViewDegrees, float nearDistance, float farDistance, float aspect);

    glm::mat4 ViewProjection() const { return projection * view; }
    glm::vec3 Right() const { return {view[0][0], view[1][0], view[2][0]}; }
    glm::vec3 Up() const { return {view[0][1], view[1][1], view[2][1]}; }
    // Screen pixel (origin top-left) of a world point for a surface of the
    // given size; z is the distance along the view, negative behind it.
    glm::vec3 WorldToScreen(glm::vec3 world, float surfaceWidth, float surfaceHeight) const;
};

}  // namespace rt

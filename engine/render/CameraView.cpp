/*
 * Builds the view and projection matrices of a frame and projects world points to pixels with
 * them. A pose and a perspective must both be set before WorldToScreen gives useful pixels.
 */
#include "engine/render/CameraView.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace rt {

void CameraView::LookAt(glm::vec3 eye, glm::vec3 target, glm::vec3 up) {
    view = glm::lookAtLH(eye, target, up);
    position = eye;
}

void CameraView::SetPose(const glm::mat4& cameraToWorld) {
    view = glm::inverse(cameraToWorld);
    // The fourth column of a pose matrix is its translation.
    position = glm::vec3(cameraToWorld[3]);
}

void CameraView::SetPerspective(float fieldOfViewDegrees, float nearDistance, float farDistance, float aspect) {
    fieldOfView = fieldOfViewDegrees;
    nearPlane = nearDistance;
    farPlane = farDistance;
    projection = glm::perspectiveLH_NO(glm::radians(fieldOfViewDegrees), aspect, nearDistance, farDistance);
}

glm::vec3 CameraView::WorldToScreen(glm::vec3 world, float surfaceWidth, float surfaceHeight) const {
    const glm::vec4 clip = projection * view * glm::vec4(world, 1.0f);
    const float depth = (view * glm::vec4(world, 1.0f)).z;
    // A point level with the camera has w of zero and cannot be divided.
    if (clip.w == 0.0f) return {0.0f, 0.0f, depth};
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    // The y axis flips because pixels count downwards: ndc (0.5, 0.5) on an 800 by 600 surface
    // becomes (600, 150).
    return {(ndc.x * 0.5f + 0.5f) * surfaceWidth, (0.5f - ndc.y * 0.5f) * surfaceHeight, depth};
}

}  // namespace rt

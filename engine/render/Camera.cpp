/*
 * Combines a camera's lens settings and its transform into a CameraView, built anew on each call
 * so that it follows every change. WorldToScreenPoint projects through that same view at the
 * Screen's current size.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rt {

CameraView Camera::View(float aspect) const {
    CameraView view;
    // Position and rotation only: a scaled camera object must not stretch the view.
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    view.SetPose(pose);
    view.SetPerspective(fieldOfView_, near_, far_, aspect);
    return view;
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    return View(Screen::aspect())
        .WorldToScreen(world, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

Camera* Camera::main() {
    // ActiveList fills a removed item's slot with the last item, so "first" means list order, not
    // the order of activation.
    const std::vector<Camera*>& cameras = ActiveList<Camera>::Items();
    for (Camera* camera : cameras) {
        if (camera->gameObject().CompareTag("MainCamera")) return camera;
    }
    return cameras.empty() ? nullptr : cameras.front();
}

}  // namespace rt

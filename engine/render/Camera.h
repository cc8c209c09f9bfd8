#pragma once

#include "engine/core/Component.h"
#include "engine/render/ActiveList.h"
#include "engine/render/CameraView.h"

#include <glm/vec3.hpp>

#include <vector>

namespace rt {

// A perspective camera looking along its transform's forward (+z).
class Camera final : public Component {
public:
    ~Camera() override { ActiveList<Camera>::Remove(this); }

    float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float distance) { near_ = distance; }
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float distance) { far_ = distance; }

    CameraView View(float aspect) const;
    // Screen pixel of a world point (origin top-left, the Screen's size);
    // z is the distance in front of the camera.
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;

    // The camera the frame is drawn from: the first active one tagged
    // "MainCamera", else the first active one; null when there is none.
    static Camera* main();

protected:
    void Enabled() override { ActiveList<Camera>::Add(this); }
    void Disabled() override { ActiveList<Camera>::Remove(this); }

private:
    friend class ActiveList<Camera>;

    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    int activeListIndex_ = -1;
};

}  // namespace rt

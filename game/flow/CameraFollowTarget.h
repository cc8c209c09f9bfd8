#pragma once

#include "engine/core/Component.h"

// Marks the point the camera rig follows; it has no behaviour of its own.
class CameraFollowTarget : public rt::Component {
public:
    CameraFollowTarget() { SkipPerFrameHooks(); }
};

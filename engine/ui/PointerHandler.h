#pragma once

#include "engine/core/Component.h"

#include <glm/vec2.hpp>

namespace rt {

struct PointerEvent {
    glm::vec2 position{0.0f};  // window pixels, origin top-left
    bool over = false;         // the pointer is over the handler that was pressed
};

// A component that hears the primary pointer. A touch goes to the first
// active and enabled handler on the object under it or above that object;
// that handler is pressed, hears the pointer while it is held, hears it go
// up, and is clicked when the pointer also goes up over it.
class PointerHandler : public Component {
protected:
    friend class UiEvents;
    virtual void PointerDown(const PointerEvent& event) { (void)event; }
    virtual void PointerHeld(const PointerEvent& event) { (void)event; }
    virtual void PointerUp(const PointerEvent& event) { (void)event; }
    virtual void PointerClick(const PointerEvent& event) { (void)event; }
};

}  // namespace rt

#pragma once

#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"

#include <glm/vec2.hpp>

namespace rt {

class Graphic;

// The primary pointer as the frame loop sees it this frame.
struct UiPointer {
    glm::vec2 position{0.0f};  // window pixels, origin top-left
    bool down = false;         // went down this frame
    bool held = false;
    bool up = false;           // went up this frame
};

// Routes the primary pointer to the UI once per frame. Hit testing goes
// front to back (highest canvas sort order first, later siblings before
// earlier ones) and stops at the first raycast target under the pointer
// whose canvas groups all block raycasts; the touch then belongs to the
// first pointer handler on that object or above it. A click needs the
// pointer to go down and up over the same handler.
//
// The frame loop calls Step once a frame, right after polling input, and
// Canvas::DrawAll when it renders, after the scene.
class UiEvents {
public:
    // Lays out every canvas, then delivers this frame's pointer events.
    static void Step(const UiPointer& pointer);
    // The topmost raycast target under a window pixel after the last layout, or nullptr.
    static Graphic* Raycast(glm::vec2 windowPoint);
    // Whether the pointer was over a raycast target in the last step.
    static bool pointerOverUi() { return overUi_; }
    // The handler being held down, if any.
    static PointerHandler* pressed() { return pressed_.get(); }
    // Forgets the press (tests; a new run).
    static void Reset();

private:
    static PointerHandler* HandlerAt(glm::vec2 windowPoint);

    static inline Ref<PointerHandler> pressed_;
    static inline bool overUi_ = false;
};

}  // namespace rt

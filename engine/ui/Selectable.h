#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

#include <glm/vec4.hpp>

namespace rt {

// Base of the controls (buttons, toggles). A control is interactable when
// its own flag is set, it is active and enabled, and no canvas group above
// it has switched interaction off. While it is pressed and the pointer is
// over it, its transition shows it: a tint of its target graphic, or a
// smaller scale of its whole subtree.
//
// A control is clicked only by a press that began while it could be seen
// (its groups' alpha above 0) and used: a control that appears, or wakes
// up, under a finger already down does not take that finger's lift as a
// choice.
class Selectable : public PointerHandler {
public:
    enum class Transition : std::uint8_t { None, ColorTint, Scale };
    struct Colors {
        glm::vec4 normal{1.0f};
        glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
        glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool IsInteractable() const;

    Transition transition() const { return transition_; }
    void SetTransition(Transition transition);
    const Colors& colors() const { return colors_; }
    void SetColors(const Colors& colors) { colors_ = colors; }
    float pressedScale() const { return pressedScale_; }
    void SetPressedScale(float scale) { pressedScale_ = scale; }
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void SetTargetGraphic(Graphic* graphic);

    // Held down by the pointer, which is still over it.
    bool isPressed() const { return pressed_ && over_; }

protected:
    // For the derived controls' click: the press began on it while it was
    // shown and usable, and it still is.
    bool IsClickable() const { return pressedUsable_ && IsInteractable(); }

    void Created() override;
    void Disabled() override;
    void PointerDown(const PointerEvent& event) override;
    void PointerHeld(const PointerEvent& event) override;
    void PointerUp(const PointerEvent& event) override;

private:
    friend class Canvas;
    // Canvas side, once per pass: shows the current state and notes whether
    // the control is seen (`alpha` of its groups). Returns the scale the
    // subtree is drawn at. `own` is the graphic on this object, the target
    // when none was set (it may have been added after this control).
    float ShowState(bool groupsAllow, float alpha, Graphic* own);

    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    Colors colors_;
    float pressedScale_ = 0.92f;
    Ref<Graphic> targetGraphic_;
    bool pressed_ = false;
    bool over_ = false;
    bool shown_ = false;
    bool pressedUsable_ = false;  // the last press began while shown and interactable
};

}  // namespace rt

#pragma once

#include "engine/core/Component.h"
#include "engine/render/RenderFrame.h"

#include <glm/vec4.hpp>

namespace rt {

class Font;
class RectTransform;
class SpriteAtlas;

// What a graphic needs from the renderer while it fills its draw command.
struct UiDrawContext {
    RenderFrame* frame = nullptr;
    const SpriteAtlas* sprites = nullptr;  // nullptr: sprites draw as plain rects
    const Font* font = nullptr;            // nullptr: no auto-sizing
};

// Base of everything the canvas draws: a colour over the object's rectangle.
// One graphic per object (the first one is the one drawn).
// A raycast target catches touches over its rectangle (and so hides what is
// behind it from them), unless a canvas group above it stops blocking.
class Graphic : public Component {
public:
    glm::vec4 color() const { return color_; }
    void SetColor(glm::vec4 color) { color_ = color; }
    float alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    // A button's colour transition multiplies the colour without changing it.
    glm::vec4 tint() const { return tint_; }
    void SetTint(glm::vec4 tint) { tint_ = tint; }

    RectTransform& rectTransform() const;

protected:
    void Created() override;

private:
    friend class Canvas;
    // Fills the kind-specific part of a draw command whose rectangle, colour
    // and opacity the canvas has set; `pixelScale` is window pixels per unit
    // of this object's rectangle.
    virtual void Fill(UiDraw& draw, const UiDrawContext& context, float pixelScale) = 0;

    glm::vec4 color_{1.0f};
    glm::vec4 tint_{1.0f};
    bool raycastTarget_ = true;
};

}  // namespace rt

#pragma once

#include "engine/core/Component.h"
#include "engine/render/RenderFrame.h"

#include <glm/vec2.hpp>

#include <string>

namespace rt {

class Canvas;
class CanvasGroup;
class Graphic;
class GridLayoutGroup;
class Selectable;
class Transform;

// An axis-aligned rectangle in a UI object's own space (canvas units, y up).
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};
    glm::vec2 max() const { return min + size; }
    bool operator==(const Rect&) const = default;
};

// Places a UI object inside its parent's rectangle. Anchors are fractions of
// the parent rectangle (min == max pins a point, min < max stretches); the
// pivot is the fraction of this rectangle that the anchored position puts at
// the anchors' reference point. Units are canvas units, y up.
//
// The object's Transform stays the one truth about where it is: the anchored
// position is read from and written to its local position, relative to the
// anchor reference point of the last layout. So a tween that moves the
// Transform and one that moves the anchored position see the same thing, and
// when the parent resizes (a new window size) the object keeps its anchored
// position. Setters apply to this object at once and to its children in the
// next canvas pass.
//
// A pass lays out every branch it draws or hit tests. A branch that can do
// neither (a screen faded out and not taking touches) is laid out only when
// its parent rectangle moved or something in it changed since the pass last
// laid it out, so the screens waiting behind the one in use cost nothing
// while they keep their places for whoever reads them.
class RectTransform final : public Component {
public:
    // A new scene object with a RectTransform, under `parent` (which may be
    // a plain Transform, e.g. a canvas root).
    static RectTransform* Create(std::string name, Transform* parent);
    static RectTransform* Create(std::string name, RectTransform* parent);
    // The object's RectTransform, or nullptr.
    static RectTransform* Of(const GameObject& object);
    // The object's RectTransform, added when it has none.
    static RectTransform& Require(GameObject& object);

    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    glm::vec2 anchoredPosition() const;
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 pivot);
    void SetSizeDelta(glm::vec2 sizeDelta);
    void SetAnchoredPosition(glm::vec2 position);
    // Width/height whatever the anchors: sets sizeDelta so the rect has that size.
    void SetSize(glm::vec2 size);
    // Fills the parent rectangle (anchors 0..1, no size delta, centred).
    void Stretch();

    // Results of the last layout.
    Rect rect() const;  // relative to the pivot, in this object's space
    glm::vec2 size() const { return size_; }
    // Bounds of the four corners on screen: window pixels, origin top-left, y down.
    ScreenRect screenRect() const;

    // Something that shapes the layout below this object changed (a grid's
    // settings, a canvas switched on or off): the next pass lays it out again.
    void MarkForLayout();

protected:
    void Enabled() override;
    void Disabled() override;

private:
    friend class Canvas;

    // Canvas side: lays this object out inside `parent` (parent space, pivot-relative).
    void Layout(const Rect& parent);
    // Canvas root: the rectangle is the whole canvas.
    void LayoutAsRoot(glm::vec2 canvasSize);
    void Apply();

    struct Parts {
        Graphic* graphic = nullptr;
        CanvasGroup* group = nullptr;
        Selectable* selectable = nullptr;
        GridLayoutGroup* layout = nullptr;
        Canvas* canvas = nullptr;
    };
    // The UI components beside this one, looked up again only when the
    // object's component list has grown.
    const Parts& parts();

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f};
    Rect parent_;                // the parent rectangle of the last layout
    glm::vec2 reference_{0.0f};  // anchor reference point in the parent's space
    glm::vec2 size_{100.0f};
    Parts parts_;
    std::size_t partsSeen_ = 0;
    // This rectangle, or one below it, changed or (dis)appeared since a pass
    // last laid the branch out. Set up the whole chain of parents.
    bool layoutPending_ = true;
};

}  // namespace rt

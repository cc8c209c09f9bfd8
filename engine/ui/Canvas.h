#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>

#include <vector>

namespace rt {

class RenderFrame;
class Transform;

// The root of a UI tree, covering the whole screen. Its contents are laid out
// in canvas units against a reference size (1080 x 1920 portrait) scaled to
// fit the window: the scale is the smaller of width and height ratios, so
// the reference area is always fully on screen; on a phone of another shape
// the canvas grows along the longer side and anchored widgets follow the edges.
//
// World space of the UI is window pixels with the origin bottom-left and y
// up: the canvas root sits at the screen centre with the scale as its
// Transform scale. Each pass walks the tree in hierarchy order (later
// siblings draw on top), lays out every RectTransform, folds in canvas
// groups, and collects what it draws; the lists keep their capacity, so a
// warm pass allocates nothing. A branch that can neither be seen (its
// groups' alpha is 0) nor take a touch (a group stops blocking) collects
// nothing and is only kept laid out (see RectTransform), so the hidden
// screens and popups cost next to nothing. Canvases draw in ascending sort
// order; a canvas nested under another one is drawn by itself, not by its
// parent.
class Canvas final : public Component {
public:
    static constexpr glm::vec2 kReferenceSize{1080.0f, 1920.0f};

    int sortOrder() const { return sortOrder_; }
    void SetSortOrder(int order) { sortOrder_ = order; }
    glm::vec2 referenceSize() const { return referenceSize_; }
    void SetReferenceSize(glm::vec2 size) { referenceSize_ = size; }
    // Window pixels per canvas unit, and the canvas size in canvas units,
    // for the current screen size.
    float scaleFactor() const;
    glm::vec2 size() const { return glm::vec2(ScreenSize()) / scaleFactor(); }

    // The enabled canvases, lowest sort order first (ties in order of enabling).
    static const std::vector<Canvas*>& All();
    // Lays out every canvas and collects what it draws (UiEvents does this
    // before hit testing; call it after building UI to read screen rects).
    static void UpdateAll();
    // Lays out again and appends every canvas's draw commands to the frame.
    static void DrawAll(RenderFrame& frame, const UiDrawContext& context);

    // One collected graphic: its rectangle in UI world space (the pivot
    // point plus the world vectors of one local unit along x and y), and the
    // shrink of a pressed control above it, which is drawn but not hit
    // tested, so a press near the edge does not flicker in and out.
    struct Item {
        Graphic* graphic = nullptr;
        Rect local;
        glm::vec2 origin{0.0f};
        glm::vec2 axisX{1.0f, 0.0f};
        glm::vec2 axisY{0.0f, 1.0f};
        float alpha = 1.0f;
        bool raycast = false;
        float pressScale = 1.0f;  // drawn at pressScale * p + pressOffset
        glm::vec2 pressOffset{0.0f};
        bool Contains(glm::vec2 world) const;
    };
    // What the last pass collected, back to front.
    const std::vector<Item>& items() const { return items_; }

protected:
    void Created() override;
    void Enabled() override;
    void Disabled() override;

private:
    struct Inherited {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocks = true;
        float pressScale = 1.0f;   // subtree scale of a pressed control...
        glm::vec2 pressOffset{0.0f};  // ...as world = pressScale * p + pressOffset
    };

    static glm::ivec2 ScreenSize();
    static std::vector<Canvas*>& Registry();
    void Rebuild();
    void Visit(Transform& node, const Rect& parent, Inherited state);
    // Layout alone, for a branch nothing is collected from.
    void KeepLaidOut(Transform& node, const Rect& parent);
    void Emit(RenderFrame& frame, const UiDrawContext& context) const;

    glm::vec2 referenceSize_ = kReferenceSize;
    int sortOrder_ = 0;
    std::vector<Item> items_;
};

}  // namespace rt

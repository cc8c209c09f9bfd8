#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Selectable.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace rt {

// At least 1 each way, so a window of zero size cannot bring the scale to zero.
glm::ivec2 Canvas::ScreenSize() { return {std::max(1, Screen::width()), std::max(1, Screen::height())}; }

// The smaller ratio wins, so the whole reference area fits: 1920x1080 in a 1280x1024 window gives
// min(0.667, 0.948) = 0.667.
float Canvas::scaleFactor() const {
    const glm::vec2 screen(ScreenSize());
    const float scale = std::min(screen.x / referenceSize_.x, screen.y / referenceSize_.y);
    return scale > 0.0f ? scale : 1.0f;
}

std::vector<Canvas*>& Canvas::Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

const std::vector<Canvas*>& Canvas::All() {
    // Insertion sort: stable, in place, and the list is short and nearly sorted.
    auto& list = Registry();
    // The strict comparison leaves canvases of equal order as they were enabled. The caller gets
    // the live list, so no canvas may be enabled or disabled while looping over it.
    for (std::size_t i = 1; i < list.size(); ++i)
        for (std::size_t j = i; j > 0 && list[j - 1]->sortOrder_ > list[j]->sortOrder_; --j)
            std::swap(list[j - 1], list[j]);
    return list;
}

void Canvas::UpdateAll() {
    for (Canvas* canvas : All()) canvas->Rebuild();
}

void Canvas::DrawAll(RenderFrame& frame, const UiDrawContext& context) {
    UiDrawContext withFrame = context;
    withFrame.frame = &frame;
    for (Canvas* canvas : All()) {
        // Items hold raw graphic pointers, so they are gathered afresh right before use.
        canvas->Rebuild();
        canvas->Emit(frame, withFrame);
    }
}

void Canvas::Created() { RectTransform::Require(gameObject()); }

// A nested canvas lays its branch out itself only while it is enabled: the
// canvas above takes it over, or hands it back.
void Canvas::Enabled() {
    Registry().push_back(this);
    if (RectTransform* rect = RectTransform::Of(gameObject())) rect->MarkForLayout();
}

void Canvas::Disabled() {
    std::erase(Registry(), this);
    if (RectTransform* rect = RectTransform::Of(gameObject())) rect->MarkForLayout();
}

void Canvas::Rebuild() {
    items_.clear();
    const float scale = scaleFactor();
    const glm::vec2 screen(ScreenSize());
    RectTransform& root = RectTransform::Require(gameObject());
    // The size is in canvas units: 1280x1024 pixels at scale 0.667 is about 1920x1536.
    root.LayoutAsRoot(screen / scale);

    // Full screen wherever the canvas sits: centre of the window, one canvas
    // unit = `scale` pixels. Written only on change, so the pose's version
    // moves only when the window does.
    Transform& t = transform();
    const glm::vec3 centre{screen * 0.5f, 0.0f};
    if (t.position() != centre) t.SetPosition(centre);
    const glm::vec3 parentScale = t.parent() ? t.parent()->lossyScale() : glm::vec3(1.0f);
    // Dividing by the parent's scale cancels it, leaving `scale` as the world scale.
    const glm::vec3 localScale = glm::vec3(scale, scale, 1.0f) / parentScale;
    if (t.localScale() != localScale) t.SetLocalScale(localScale);

    Visit(t, Rect{}, Inherited{});
}

void Canvas::Visit(Transform& node, const Rect& parent, Inherited state) {
    GameObject& object = node.gameObject();
    if (!object.activeSelf() || object.destroying()) return;
    const bool isRoot = &node == &transform();
    RectTransform* rect = RectTransform::Of(object);
    if (!rect) {
        // Children of an object without a RectTransform lay out against an empty rect at its origin.
        for (Transform* child : node.children()) Visit(*child, Rect{}, state);
        return;
    }
    const auto& parts = rect->parts();
    if (!isRoot && parts.canvas && parts.canvas->enabled()) return;  // draws itself
    if (parts.group && parts.group->enabled()) {
        state.alpha *= parts.group->alpha();
        state.interactable = state.interactable && parts.group->interactable();
        state.blocks = state.blocks && parts.group->blocksRaycasts();
    }
    // Nothing here can be seen or touched: an item from it would be skipped
    // by the draw and by every ray, so only its layout is kept.
    if (state.alpha <= 0.0f && !state.blocks) {
        KeepLaidOut(node, parent);
        return;
    }
    if (!isRoot) rect->Layout(parent);
    const glm::mat4& world = node.localToWorld();
    if (parts.selectable && parts.selectable->enabled()) {
        const float k = parts.selectable->ShowState(state.interactable, state.alpha, parts.graphic);
        if (k != 1.0f) {
            // Shrink the subtree about the control's pivot as it is drawn.
            const glm::vec2 pivot = state.pressScale * glm::vec2(world[3]) + state.pressOffset;
            state.pressOffset = k * state.pressOffset + (1.0f - k) * pivot;
            state.pressScale *= k;
        }
    }
    if (parts.graphic && parts.graphic->enabled()) {
        Item& item = items_.emplace_back();
        item.graphic = parts.graphic;
        item.local = rect->rect();
        item.origin = glm::vec2(world[3]);
        item.axisX = glm::vec2(world[0]);
        item.axisY = glm::vec2(world[1]);
        item.alpha = state.alpha;
        item.raycast = state.blocks && parts.graphic->raycastTarget();
        item.pressScale = state.pressScale;
        item.pressOffset = state.pressOffset;
    }
    if (parts.layout && parts.layout->enabled()) parts.layout->Arrange(*rect);
    const Rect own = rect->rect();
    for (Transform* child : node.children()) Visit(*child, own, state);
    rect->layoutPending_ = false;
}

void Canvas::KeepLaidOut(Transform& node, const Rect& parent) {
    GameObject& object = node.gameObject();
    if (!object.activeSelf() || object.destroying()) return;
    RectTransform* rect = RectTransform::Of(object);
    if (!rect) {
        for (Transform* child : node.children()) KeepLaidOut(*child, Rect{});
        return;
    }
    const bool isRoot = &node == &transform();
    const auto& parts = rect->parts();
    if (!isRoot && parts.canvas && parts.canvas->enabled()) return;  // lays itself out
    // Laid out before against the same rectangle and nothing in it changed since.
    if (!rect->layoutPending_ && (isRoot || rect->parent_ == parent)) return;
    if (!isRoot) rect->Layout(parent);
    if (parts.layout && parts.layout->enabled()) parts.layout->Arrange(*rect);
    const Rect own = rect->rect();
    for (Transform* child : node.children()) KeepLaidOut(*child, own);
    rect->layoutPending_ = false;
}

bool Canvas::Item::Contains(glm::vec2 world) const {
    const float det = axisX.x * axisY.y - axisX.y * axisY.x;
    if (std::abs(det) < 1e-12f) return false;
    const glm::vec2 d = world - origin;
    // Solves for the point in local units by inverting the two axes. With both axes of length 2
    // and d = (10, 0), p is (5, 0). Edges count as inside.
    const glm::vec2 p{(d.x * axisY.y - d.y * axisY.x) / det, (axisX.x * d.y - axisX.y * d.x) / det};
    const glm::vec2 hi = local.max();
    return p.x >= local.min.x && p.y >= local.min.y && p.x <= hi.x && p.y <= hi.y;
}

void Canvas::Emit(RenderFrame& frame, const UiDrawContext& context) const {
    const float screenHeight = static_cast<float>(ScreenSize().y);
    for (const Item& item : items_) {
        Graphic& graphic = *item.graphic;
        const glm::vec4 color = graphic.color() * graphic.tint();
        const glm::vec2 origin = item.pressScale * item.origin + item.pressOffset;
        const float scaleX = item.pressScale * glm::length(item.axisX);
        const float scaleY = item.pressScale * glm::length(item.axisY);
        if (item.alpha <= 0.0f || color.a <= 0.0f || scaleX <= 0.0f || scaleY <= 0.0f) continue;
        const glm::vec2 size = item.local.size * glm::vec2(scaleX, scaleY);
        // The local origin is the pivot, so a min of -50 in a width of 200 gives 0.25; an empty
        // side takes the middle.
        const glm::vec2 pivot{item.local.size.x != 0.0f ? -item.local.min.x / item.local.size.x : 0.5f,
                              item.local.size.y != 0.0f ? -item.local.min.y / item.local.size.y : 0.5f};
        UiDraw& draw = frame.ui.emplace_back();
        // The frame counts y down from the top; UI world space counts it up.
        draw.rect = ScreenRect{origin.x - pivot.x * size.x, screenHeight - (origin.y + (1.0f - pivot.y) * size.y),
                               size.x, size.y};
        // Flipped to match the rect: at screen height 1000, origin 300, height 100 and pivot 0.25,
        // the top is 625 and the pivot lies 75 below it, at 700.
        draw.pivot = {pivot.x, 1.0f - pivot.y};
        draw.rotation = glm::degrees(std::atan2(item.axisX.y, item.axisX.x));
        draw.color = color;
        draw.opacity = item.alpha;
        graphic.Fill(draw, context, scaleY);
    }
}

}  // namespace rt

#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <array>
#include <typeinfo>

namespace rt {

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    return object->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Create(std::string name, RectTransform* parent) {
    return Create(std::move(name), parent ? &parent->transform() : nullptr);
}

RectTransform* RectTransform::Of(const GameObject& object) {
    // Every pass asks this of every object it walks. The class is final, so
    // comparing the exact type is enough, and far cheaper than a cast.
    for (const auto& c : object.components()) {
        Component& component = *c;
        if (typeid(component) == typeid(RectTransform)) return static_cast<RectTransform*>(&component);
    }
    return nullptr;
}

RectTransform& RectTransform::Require(GameObject& object) {
    if (RectTransform* found = Of(object)) return *found;
    return *object.AddComponent<RectTransform>();
}

glm::vec2 RectTransform::anchoredPosition() const { return glm::vec2(transform().localPosition()) - reference_; }

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    const glm::vec3& local = transform().localPosition();
    const glm::vec2 target = reference_ + position;
    // Skips the write when nothing moves, and keeps the local z, which layout does not own.
    if (target.x != local.x || target.y != local.y) transform().SetLocalPosition({target, local.z});
}


// Grids set their cells every pass: only a real change marks the branch.
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    Apply();
    MarkForLayout();
}

void RectTransform::SetPivot(glm::vec2 pivot) {
    if (pivot == pivot_) return;
    pivot_ = pivot;
    Apply();
    MarkForLayout();
}

void RectTransform::SetSizeDelta(glm::vec2 sizeDelta) {
    if (sizeDelta == sizeDelta_) return;
    sizeDelta_ = sizeDelta;
    Apply();
    MarkForLayout();
}

// Solves the size formula in Apply for the delta: in a parent 400 wide with anchors 0 and 1, a
// width of 300 needs a delta of -100. The delta is what persists, so a stretched rectangle still
// follows later parent resizes.
void RectTransform::SetSize(glm::vec2 size) { SetSizeDelta(size - parent_.size * (anchorMax_ - anchorMin_)); }

void RectTransform::Stretch() {
    anchorMin_ = glm::vec2(0.0f);
    anchorMax_ = glm::vec2(1.0f);
    pivot_ = glm::vec2(0.5f);
    sizeDelta_ = glm::vec2(0.0f);
    Apply();
    MarkForLayout();
    SetAnchoredPosition(glm::vec2(0.0f));
}

void RectTransform::MarkForLayout() {
    // The whole chain, so a pass finds the change from the canvas down
    // whatever was laid out since.
    for (Transform* t = &transform(); t; t = t->parent())
        if (RectTransform* rect = Of(t->gameObject())) rect->layoutPending_ = true;
}

// Appearing or going changes what a grid above arranges, and a branch that
// wakes up inside a hidden one must still be laid out.
void RectTransform::Enabled() { MarkForLayout(); }

void RectTransform::Disabled() { MarkForLayout(); }

Rect RectTransform::rect() const { return Rect{-pivot_ * size_, size_}; }

void RectTransform::Layout(const Rect& parent) {
    parent_ = parent;
    Apply();
}

void RectTransform::LayoutAsRoot(glm::vec2 canvasSize) {
    // A new window size reaches into a canvas that is hidden as a whole.
    if (canvasSize != size_) layoutPending_ = true;
    anchorMin_ = anchorMax_ = pivot_ = glm::vec2(0.5f);
    sizeDelta_ = size_ = canvasSize;
    parent_ = Rect{};
    reference_ = glm::vec2(0.0f);
}

void RectTransform::Apply() {
    size_ = parent_.size * (anchorMax_ - anchorMin_) + sizeDelta_;
    const glm::vec2 anchorPoint = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    // For a parent starting at -200 and 400 wide, anchors pinned at 1 put the reference at 200,
    // the right edge. When the anchors are apart, the pivot picks the point between them.
    const glm::vec2 reference = parent_.min + parent_.size * anchorPoint;
    // The size is already updated here; an unmoved reference point means the position needs no
    // change.
    if (reference == reference_) return;
    // Keep the anchored position: the object follows its reference point.
    const glm::vec2 anchored = anchoredPosition();
    // The anchored position must be read before this assignment, because it is derived from
    // reference_. With local x 30 and reference 10 it is 20; a new reference of 50 then moves
    // local x to 70.
    reference_ = reference;
    SetAnchoredPosition(anchored);
}

namespace {

// All four corners are transformed, since under rotation two opposite ones would not give the
// bounds.
std::array<glm::vec2, 4> WorldCorners(const RectTransform& r) {
    const Rect local = r.rect();
    const glm::mat4& m = r.transform().localToWorld();
    const std::array<glm::vec2, 4> corners{local.min, {local.max().x, local.min.y}, local.max(), {local.min.x, local.max().y}};
    std::array<glm::vec2, 4> out{};
    for (std::size_t i = 0; i < 4; ++i) out[i] = glm::vec2(m * glm::vec4(corners[i], 0.0f, 1.0f));
    return out;
}

}  // namespace

ScreenRect RectTransform::screenRect() const {
    const auto corners = WorldCorners(*this);
    glm::vec2 lo = corners[0], hi = corners[0];
    for (const glm::vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    // UI world space is window pixels with y up; the screen counts y down.
    const float height = static_cast<float>(Screen::height());
    // The highest world y becomes the top edge once y is flipped.
    return ScreenRect{lo.x, height - hi.y, hi.x - lo.x, hi.y - lo.y};
}

const RectTransform::Parts& RectTransform::parts() {
    const auto& components = gameObject().components();
    if (components.size() != partsSeen_) {
        partsSeen_ = components.size();
        // Starts from empty pointers, so each slot takes the first component of its kind in list
        // order.
        parts_ = Parts{};
        for (const auto& c : components) {
            Component* raw = c.get();
            if (!parts_.graphic) parts_.graphic = dynamic_cast<Graphic*>(raw);
            if (!parts_.group) parts_.group = dynamic_cast<CanvasGroup*>(raw);
            if (!parts_.selectable) parts_.selectable = dynamic_cast<Selectable*>(raw);
            if (!parts_.layout) parts_.layout = dynamic_cast<GridLayoutGroup*>(raw);
            if (!parts_.canvas) parts_.canvas = dynamic_cast<Canvas*>(raw);
        }
    }
    return parts_;
}

}  // namespace rt

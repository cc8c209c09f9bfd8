#pragma once

#include "engine/core/Component.h"

namespace rt {

// Opacity and input switches for a whole UI subtree. Nested groups multiply
// their alpha and AND their switches. A group that does not block raycasts
// lets touches through to what lies behind, whatever its alpha; an alpha of
// 0 alone hides the subtree but still catches touches.
class CanvasGroup final : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace rt

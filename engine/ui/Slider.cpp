/*
 * Keeps a value inside its range and mirrors it in the fill's anchors. Value changes pass through
 * Set, which clamps, redraws, then notifies, so listeners see the updated fill.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace rt {

float Slider::normalizedValue() const {
    // An empty range would divide by zero.
    if (maxValue_ == minValue_) return 0.0f;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetRange(float min, float max) {
    minValue_ = min;
    maxValue_ = max;
    Set(value_, true);
    // Needed even when the value is unchanged: 5 in 0..10 fills half, but in 0..20 a quarter.
    ShowFill();
}

void Slider::SetDirection(Direction direction) {
    direction_ = direction;
    ShowFill();
}

void Slider::SetFillRect(RectTransform* fill) {
    fillRect_ = fill;
    ShowFill();
}

// Ordering the bounds allows a reversed range, as std::clamp needs lo <= hi: from 10 to 0, a value
// of 7 normalises to 0.3.
float Slider::Clamp(float value) const {
    const float lo = std::min(minValue_, maxValue_);
    const float hi = std::max(minValue_, maxValue_);
    return std::clamp(value, lo, hi);
}

void Slider::Set(float value, bool notify) {
    value = Clamp(value);
    if (value == value_) return;
    value_ = value;
    ShowFill();
    if (notify) onValueChanged_.Invoke(value_);
}

void Slider::ShowFill() {
    RectTransform* fill = fillRect_.get();
    if (!fill) return;
    const float t = normalizedValue();
    switch (direction_) {
        case Direction::LeftToRight: fill->SetAnchors({0.0f, 0.0f}, {t, 1.0f}); break;
        case Direction::RightToLeft: fill->SetAnchors({1.0f - t, 0.0f}, {1.0f, 1.0f}); break;
        case Direction::BottomToTop: fill->SetAnchors({0.0f, 0.0f}, {1.0f, t}); break;
        case Direction::TopToBottom: fill->SetAnchors({0.0f, 1.0f - t}, {1.0f, 1.0f}); break;
    }
}

}  // namespace rt

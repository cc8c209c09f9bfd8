#pragma once

#include "engine/core/Component.h"
#include "engine/core/Listeners.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace rt {


// A bar that shows a value between a minimum and a maximum by how far its
// fill rectangle reaches across the slider's area (the fill's anchors are
// set to the normalised value).
class Slider final : public Component {
public:
    enum class Direction : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float value() const { return value_; }
    // Clamped to [min, max]; raises the value change when it differs.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(minValue_ + (maxValue_ - minValue_) * t); }
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void SetRange(float min, float max);
    Direction direction() const { return direction_; }
    void SetDirection(Direction direction);
    RectTransform* fillRect() const { return fillRect_.get(); }
    void SetFillRect(RectTransform* fill);

    Listeners<float>& onValueChanged() { return onValueChanged_; }

private:
    void Set(float value, bool notify);
    float Clamp(float value) const;
    void ShowFill();

    float value_ = 0.0f;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fillRect_;
    Listeners<float> onValueChanged_;
};

}  // namespace rt

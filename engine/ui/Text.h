#pragma once

#include "engine/ui/Graphic.h"

#include <string>
#include <string_view>

namespace rt {

// A label over the object's rectangle. The string may carry
// <color=...>...</color> tags. The font size is in canvas units; with
// auto-size on, the size shrinks (down to the minimum) so a single line
// fits the rectangle, and never grows past the maximum.
class Text final : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string_view text);

    float fontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    bool bold() const { return style_ == FontStyle::Bold; }
    void SetBold(bool bold) { style_ = bold ? FontStyle::Bold : FontStyle::Regular; }
    HorizontalAlign horizontalAlignment() const { return horizontal_; }
    VerticalAlign verticalAlignment() const { return vertical_; }
    void SetAlignment(HorizontalAlign horizontal, VerticalAlign vertical) {
        horizontal_ = horizontal;
        vertical_ = vertical;
    }
    bool wordWrap() const { return wrap_; }
    void SetWordWrap(bool wrap) { wrap_ = wrap; }

    // A drop shadow under the glyphs, `offset` canvas units away (x right,
    // y down), so light text reads on any background; a colour of alpha 0
    // (the default) draws none.
    glm::vec4 shadowColor() const { return shadowColor_; }
    void SetShadow(glm::vec4 color, glm::vec2 offset) {
        shadowColor_ = color;
        shadowOffset_ = offset;
    }

    bool autoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize, float minSize = 10.0f, float maxSize = 0.0f);
    // The size last drawn at (the font size unless auto-sizing shrank it).
    float drawnFontSize() const { return autoSize_ && fitted_.size > 0.0f ? fitted_.size : fontSize_; }

private:
    void Fill(UiDraw& draw, const UiDrawContext& context, float pixelScale) override;
    float FittedSize(const UiDrawContext& context);

    std::string text_;
    float fontSize_ = 40.0f;
    FontStyle style_ = FontStyle::Regular;
    HorizontalAlign horizontal_ = HorizontalAlign::Center;
    VerticalAlign vertical_ = VerticalAlign::Middle;
    bool wrap_ = false;
    glm::vec4 shadowColor_{0.0f};
    glm::vec2 shadowOffset_{0.0f};
    bool autoSize_ = false;
    float minSize_ = 10.0f;
    float maxSize_ = 0.0f;  // 0: the font size

    // Auto-size result, kept until the text, the sizes or the rect change.
    struct Fit {
        unsigned textVersion = 0;
        glm::vec2 box{0.0f};
        float base = 0.0f;
        float size = 0.0f;
    };
    unsigned textVersion_ = 1;
    Fit fitted_;
};

}  // namespace rt

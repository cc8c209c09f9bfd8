/*
 * Fills text draw commands, optionally shrinking the font so the text fits its rectangle. The
 * fitted size is cached and measured again only when the text version, box or size ceiling
 * differs.
 */
#include "engine/ui/Text.h"

#include "engine/render/Font.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace rt {

void Text::SetText(std::string_view text) {
    if (text == text_) return;
    text_ = text;
    ++textVersion_;
}

void Text::SetAutoSize(bool autoSize, float minSize, float maxSize) {
    autoSize_ = autoSize;
    minSize_ = minSize;
    maxSize_ = maxSize;
    // The minimum size is not among the values FittedSize compares, so the cached fit is reset
    // here.
    fitted_ = Fit{};
}

float Text::FittedSize(const UiDrawContext& context) {
    // A maximum of zero or less means the font size is the ceiling.
    const float ceiling = maxSize_ > 0.0f ? maxSize_ : fontSize_;
    if (!autoSize_ || !context.font || !context.font->Loaded() || text_.empty()) return fontSize_;
    const glm::vec2 box = rectTransform().size();
    if (fitted_.textVersion == textVersion_ && fitted_.box == box && fitted_.base == ceiling) return fitted_.size;
    // Text scales linearly with its size, so one measure at 1 em is enough.
    const glm::vec2 perEm = context.font->Measure(text_, style_, 1.0f);
    float size = ceiling;
    // Text measuring 4 by 1 at 1 em in a 200 by 60 box, with ceiling 72, gets min(72, 50, 60) =
    // 50.
    if (perEm.x > 0.0f) size = std::min(size, box.x / perEm.x);
    if (perEm.y > 0.0f) size = std::min(size, box.y / perEm.y);
    // The minimum is applied last, so it wins even when the text then overflows.
    fitted_ = Fit{textVersion_, box, ceiling, std::max(size, minSize_)};
    return fitted_.size;
}

void Text::Fill(UiDraw& draw, const UiDrawContext& context, float pixelScale) {
    draw.kind = UiDraw::Kind::Text;
    draw.text = context.frame->StoreText(text_);
    // Fitting works in canvas units; the draw command takes pixels.
    draw.fontSize = FittedSize(context) * pixelScale;
    draw.style = style_;
    draw.horizontal = horizontal_;
    draw.vertical = vertical_;
    draw.wrap = wrap_;
    draw.shadowColor = shadowColor_;
    draw.shadowOffset = shadowOffset_ * pixelScale;
}

}  // namespace rt

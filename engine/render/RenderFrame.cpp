/*
 * Fills the frame's draw lists, keeping all text in one buffer that the draws refer to by offset
 * and length.
 */
#include "engine/render/RenderFrame.h"

namespace rt {

void RenderFrame::Clear() {
    instances.clear();
    shadows.clear();
    particles.clear();
    worldTexts.clear();
    ui.clear();
    // Spans stored before this no longer match the buffer, so they must not be kept across a
    // Clear.
    textBuffer_.clear();
}

TextSpan RenderFrame::StoreText(std::string_view text) {
    // Taken before the append, so storing "abc" and then "de" in an empty buffer gives offsets 0
    // and 3.
    const TextSpan span{static_cast<std::uint32_t>(textBuffer_.size()), static_cast<std::uint32_t>(text.size())};
    textBuffer_.append(text);
    return span;
}

UiDraw& RenderFrame::AddImage(const ScreenRect& rect, SpriteId sprite, glm::vec4 color, float opacity) {
    // The returned reference is for setting further fields at once; adding another element may
    // reallocate the list and invalidate it.
    UiDraw& draw = ui.emplace_back();
    draw.kind = UiDraw::Kind::Image;
    draw.rect = rect;
    draw.sprite = sprite;
    draw.color = color;
    draw.opacity = opacity;
    return draw;
}

UiDraw& RenderFrame::AddText(const ScreenRect& rect, std::string_view text, float fontSize, glm::vec4 color,
                             float opacity) {
    UiDraw& draw = ui.emplace_back();
    draw.kind = UiDraw::Kind::Text;
    draw.rect = rect;
    draw.text = StoreText(text);
    draw.fontSize = fontSize;
    draw.color = color;
    draw.opacity = opacity;
    return draw;
}

WorldTextDraw& RenderFrame::AddWorldText(glm::vec3 position, std::string_view text, float size, glm::vec4 color) {
    WorldTextDraw& draw = worldTexts.emplace_back();
    draw.position = position;
    draw.text = StoreText(text);
    draw.size = size;
    draw.color = color;
    return draw;
}

}  // namespace rt

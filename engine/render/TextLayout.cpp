/*
 * Text becomes glyph quads in three passes over shared scratch lists. Layout first decodes the
 * coloured runs into items_, one entry per code point. BreakLines then gives the items pen
 * positions relative to their own line and records the lines with their widths. Only after that
 * are the line count and widths known, so the last pass can align the block and append quads to
 * out.
 */
#include "engine/render/TextLayout.h"

#include "engine/render/RichText.h"
#include "engine/render/Utf8.h"

#include <cstdint>

namespace rt {

void TextLayout::Layout(const Font& font, std::string_view text, FontStyle style, float size, glm::vec4 color,
                        const TextBox& box, std::vector<GlyphQuad>& out) {
    if (!font.Loaded() || text.empty()) return;
    items_.clear();
    RichText::Visit(text, color, [this](const TextRun& run) {
        for (std::size_t i = 0; i < run.text.size();) items_.push_back({DecodeUtf8(run.text, i), run.color, 0.0f});
    });
    BreakLines(font, style, size, box);

    const float lineHeight = font.LineHeight(style) * size;
    const float blockHeight = lineHeight * static_cast<float>(lines_.size());
    float top = box.origin.y;
    // With a box 100 high and two lines of 20, Middle moves the top down by 30 and Bottom by 60. A
    // block taller than the box gives a negative shift, so centred text spills equally above and
    // below.
    if (box.vertical == VerticalAlign::Middle) top += (box.size.y - blockHeight) * 0.5f;
    else if (box.vertical == VerticalAlign::Bottom) top += box.size.y - blockHeight;

    for (std::size_t l = 0; l < lines_.size(); ++l) {
        const Line& line = lines_[l];
        float left = box.origin.x;
        if (box.horizontal == HorizontalAlign::Center) left += (box.size.x - line.width) * 0.5f;
        else if (box.horizontal == HorizontalAlign::Right) left += box.size.x - line.width;
        const float baseline = top + lineHeight * static_cast<float>(l) + font.Ascent(style) * size;
        for (std::size_t i = line.first; i < line.end; ++i) {
            const Item& item = items_[i];
            const Glyph& glyph = font.Find(style, item.codepoint);
            // The pen already moved past this item in BreakLines, so skipping its quad keeps the
            // gap.
            if (glyph.size.x <= 0.0f) continue;
            const glm::vec2 min{left + item.x + glyph.offset.x * size, baseline + glyph.offset.y * size};
            out.push_back({min, min + glyph.size * size, glyph.uvMin, glyph.uvMax, item.color});
        }
    }
}

void TextLayout::BreakLines(const Font& font, FontStyle style, float size, const TextBox& box) {
    lines_.clear();
    std::size_t lineStart = 0;
    std::size_t lastSpace = SIZE_MAX;
    float pen = 0.0f;
    char32_t previous = 0;
    // Closes the line at end and starts the next one at next; whatever lies between, a newline or
    // the space broken at, belongs to neither. Resetting previous stops kerning from reaching
    // across the break.
    auto endLine = [&](std::size_t end, std::size_t next) {
        float width = 0.0f;
        // Trailing spaces do not count towards the width being aligned.
        std::size_t visibleEnd = end;
        while (visibleEnd > lineStart && items_[visibleEnd - 1].codepoint == ' ') --visibleEnd;
        if (visibleEnd > lineStart) {
            const Item& last = items_[visibleEnd - 1];
            width = last.x + font.Find(style, last.codepoint).advance * size;
        }
        lines_.push_back({lineStart, end, width});
        lineStart = next;
        lastSpace = SIZE_MAX;
        pen = 0.0f;
        previous = 0;
    };
    for (std::size_t i = 0; i < items_.size(); ++i) {
        Item& item = items_[i];
        if (item.codepoint == '\n') {
            endLine(i, i + 1);
            continue;
        }
        const float advance = (font.Kerning(style, previous, item.codepoint) + font.Find(style, item.codepoint).advance) * size;
        // In a box 10 wide with advances of 2 and no kerning, "aaa bbb" breaks at the second b,
        // since 10 + 2 > 10. The first b is placed again at 0, the second goes to 2, and the
        // closed line is 6 wide. A word with no space before it on its line runs over the edge
        // instead.
        if (box.wrap && item.codepoint != ' ' && pen + advance > box.size.x && lastSpace != SIZE_MAX) {
            // Move the word after the last space down to a new line.
            const std::size_t wordStart = lastSpace + 1;
            endLine(lastSpace, wordStart);
            for (std::size_t k = wordStart; k < i; ++k) {
                items_[k].x = pen;
                pen += (font.Kerning(style, previous, items_[k].codepoint) + font.Find(style, items_[k].codepoint).advance) * size;
                previous = items_[k].codepoint;
            }
            pen += font.Kerning(style, previous, item.codepoint) * size;
            item.x = pen;
            pen += font.Find(style, item.codepoint).advance * size;
            previous = item.codepoint;
            continue;
        }
        if (item.codepoint == ' ') lastSpace = i;
        pen += font.Kerning(style, previous, item.codepoint) * size;
        item.x = pen;
        pen += font.Find(style, item.codepoint).advance * size;
        previous = item.codepoint;
    }
    // Runs even when nothing is left, so text ending in a newline gets an empty last line that
    // counts towards the block height.
    endLine(items_.size(), items_.size());
}

}  // namespace rt

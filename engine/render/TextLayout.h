#pragma once

#include "engine/render/Font.h"
#include "engine/render/RenderFrame.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string_view>
#include <vector>

namespace rt {

// One glyph placed on the page, in the layout's own units (pixels for the UI,
// em for world text), y down.
struct GlyphQuad {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    glm::vec4 color{1.0f};
};

struct TextBox {
    glm::vec2 origin{0.0f};  // top-left
    glm::vec2 size{0.0f};
    HorizontalAlign horizontal = HorizontalAlign::Center;
    VerticalAlign vertical = VerticalAlign::Middle;
    bool wrap = false;  // break lines at spaces to fit the width
};

// Sets rich text into a box: colour runs, explicit and wrapped lines,
// alignment. Keeps its scratch lists between calls, so laying out text
// every frame allocates nothing once warm.
class TextLayout {
public:
    // Appends the glyph quads of text (rich tags parsed) to out.
    void Layout(const Font& font, std::string_view text, FontStyle style, float size, glm::vec4 color,
                const TextBox& box, std::vector<GlyphQuad>& out);

private:
    struct Item {
        char32_t codepoint;
        glm::vec4 color;
        float x;  // pen position on its line, before alignment
    };
    struct Line {
        std::size_t first;
        std::size_t end;
        float width;
    };

    void BreakLines(const Font& font, FontStyle style, float size, const TextBox& box);

    std::vector<Item> items_;
    std::vector<Line> lines_;
};

}  // namespace rt

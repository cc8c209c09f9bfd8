#pragma once

#include <glm/vec4.hpp>

#include <array>
#include <string_view>
#include <vector>

namespace rt {

struct TextRun {
    std::string_view text;  // points into the parsed string
    glm::vec4 color{1.0f};
};

// Text with <color=#RRGGBB>...</color> tags (also #RRGGBBAA and names such
// as red, yellow, white). Tags nest; a tag that is not a colour tag is kept
// as plain text, so a stray '<' never swallows the label.
class RichText {
public:
    // Calls visit(TextRun) for each run of one colour, in order, without
    // allocating. The base colour's alpha scales every tag colour's alpha.
    template <typename Visitor>
    static void Visit(std::string_view text, glm::vec4 baseColor, Visitor&& visit);

    // The same runs collected into a list (cleared first).
    static void Parse(std::string_view text, glm::vec4 baseColor, std::vector<TextRun>& runs) {
        runs.clear();
        Visit(text, baseColor, [&runs](const TextRun& run) { runs.push_back(run); });
    }

    // "#RRGGBB", "#RRGGBBAA" or a colour name, optionally in quotes.
    static bool ParseColor(std::string_view value, glm::vec4& color);

private:
    static constexpr std::string_view kOpen = "<color=";
    static constexpr std::string_view kClose = "</color>";
    static constexpr std::size_t kMaxDepth = 8;
};

template <typename Visitor>
void RichText::Visit(std::string_view text, glm::vec4 baseColor, Visitor&& visit) {
    std::array<glm::vec4, kMaxDepth + 1> stack{};
    std::size_t depth = 0;
    stack[0] = baseColor;
    std::size_t runStart = 0;
    auto flush = [&](std::size_t end) {
        if (end > runStart) visit(TextRun{text.substr(runStart, end - runStart), stack[depth]});
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const std::string_view rest = text.substr(i);
        if (rest.starts_with(kClose) && depth > 0) {
            flush(i);
            --depth;
            i += kClose.size();
            runStart = i;
            continue;
        }
        if (rest.starts_with(kOpen) && depth < kMaxDepth) {
            const std::size_t end = rest.find('>');
            glm::vec4 color;
            if (end != std::string_view::npos && ParseColor(rest.substr(kOpen.size(), end - kOpen.size()), color)) {
                flush(i);
                color.a *= baseColor.a;
                stack[++depth] = color;
                i += end + 1;
                runStart = i;
                continue;
            }
        }
        ++i;
    }
    flush(text.size());
}

}  // namespace rt

#pragma once

#include "engine/render/RenderFrame.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <string_view>

// The few shapes every screen is made of, in the game's look: big rounded
// controls, bold high-contrast type, bright colours. Positions and sizes are
// in units of the 1080 x 1920 reference canvas.
namespace ui {

namespace colors {
inline constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kInk{0.13f, 0.16f, 0.24f, 1.0f};
inline constexpr glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.55f};
inline constexpr glm::vec4 kTitlePanel{0.10f, 0.12f, 0.19f, 1.0f};  // under the result screens' titles
// The controls' faces are deep enough that white type on them reads at
// 4.5:1 or better (WCAG), small captions included.
inline constexpr glm::vec4 kGreen{0.10f, 0.53f, 0.23f, 1.0f};
inline constexpr glm::vec4 kOrange{0.77f, 0.31f, 0.0f, 1.0f};
inline constexpr glm::vec4 kBlue{0.13f, 0.42f, 0.85f, 1.0f};
inline constexpr glm::vec4 kRed{0.94f, 0.23f, 0.28f, 1.0f};
inline constexpr glm::vec4 kGold{1.0f, 0.80f, 0.15f, 1.0f};
inline constexpr glm::vec4 kGrey{0.40f, 0.44f, 0.50f, 1.0f};
}  // namespace colors

// The least side of a small control (a toggle, an arrow): a fingertip, 44
// points, on the shortest phone screens, 480 points high, where the canvas
// is scaled to the height and a unit is a quarter of a point.
inline constexpr float kFingertip = 176.0f;

// A canvas on a new root object: everything of one screen or overlay.
rt::Canvas* MakeCanvas(const std::string& name, int sortOrder, rt::Transform* parent = nullptr);

// A rectangle anchored at `anchor` (0..1 of the parent, also its pivot) and
// offset by `position`.
rt::RectTransform* Rect(const std::string& name, rt::Transform& parent, glm::vec2 anchor, glm::vec2 position,
                        glm::vec2 size);
// Fills its parent.
rt::RectTransform* Stretched(const std::string& name, rt::Transform& parent);

// The root group of a screen or popup: fills the canvas, faded as one.
rt::CanvasGroup* Group(const std::string& name, rt::Transform& parent);

rt::UiImage* Image(rt::RectTransform& rect, glm::vec4 color, std::string_view sprite = "White");
// A rounded panel (the atlas's 9-sliced rounded rectangle).
rt::UiImage* Panel(rt::RectTransform& rect, glm::vec4 color);

// Light text gets a soft dark shadow under it, so it reads on the light
// road and sky as well as on a panel.
rt::Text* Label(rt::RectTransform& rect, std::string_view text, float fontSize, glm::vec4 color = colors::kWhite,
                rt::HorizontalAlign align = rt::HorizontalAlign::Center, bool bold = true);

// A rounded button with a bold caption; presses scale it down a little.
rt::Button* Button(rt::RectTransform& rect, glm::vec4 color, std::string_view caption, float fontSize = 64.0f);

// A bar of `fillColor` on a darker track; its value runs 0..1.
rt::Slider* Bar(rt::RectTransform& rect, glm::vec4 trackColor, glm::vec4 fillColor);

// A picture that lets touches through (icons on buttons, decorations).
rt::UiImage* Icon(rt::RectTransform& rect, std::string_view sprite, glm::vec4 color = colors::kWhite);

// A dialog over everything below it: a dark shade that catches stray
// touches, a white rounded board of `size` in the middle, and its title
// across the board's top. Returns the board.
rt::RectTransform* Dialog(rt::Transform& root, glm::vec2 size, std::string_view title);

// A question that stops play: a dialog on its own group with a line of
// text under the title, QUIT at the board's left corner and GO ON at its right.
struct Question {
    rt::CanvasGroup* group;
    rt::Button* quit;
    rt::Button* goOn;
};
Question QuitQuestion(rt::Transform& root, std::string_view title, std::string_view line);

// The round red close control at a board's top-right corner.
rt::Button* CloseButton(rt::Transform& board);

}  // namespace ui

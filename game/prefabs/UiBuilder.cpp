/*
 * Supplies the building blocks the screen layouts are made of. Rect and Stretched create and place
 * an object, and Image, Label and the helpers on top of them add components to the object they are
 * given. Panel, Button and Icon all go through Image, so use one of them per rect, as a second
 * would add another image. Touch handling is decided here too: labels, icons and bars let touches
 * through, while panels and buttons keep the image's own setting. Dialog, QuitQuestion and
 * CloseButton combine these into larger pieces.
 */
#include "game/prefabs/UiBuilder.h"

#include "engine/core/GameObject.h"

namespace ui {

namespace {

constexpr glm::vec4 kTextShadow{0.05f, 0.07f, 0.12f, 0.6f};

}  // namespace

rt::Canvas* MakeCanvas(const std::string& name, int sortOrder, rt::Transform* parent) {
    rt::GameObject* root = rt::GameObject::Create(name, parent);
    root->SetLayer(5);  // "UI"
    auto* canvas = root->AddComponent<rt::Canvas>();
    canvas->SetSortOrder(sortOrder);
    return canvas;
}

// The anchor is also the pivot, so the position moves the matching point of the rect. Anchor {1,
// 0} with position {-60, 60} puts its bottom right corner 60 in and 60 up from the parent's. Both
// anchors are equal, so the size is absolute and does not follow the parent.
rt::RectTransform* Rect(const std::string& name, rt::Transform& parent, glm::vec2 anchor, glm::vec2 position,
                        glm::vec2 size) {
    rt::RectTransform* rect = rt::RectTransform::Create(name, &parent);
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

rt::RectTransform* Stretched(const std::string& name, rt::Transform& parent) {
    rt::RectTransform* rect = rt::RectTransform::Create(name, &parent);
    rect->Stretch();
    return rect;
}

rt::CanvasGroup* Group(const std::string& name, rt::Transform& parent) {
    return Stretched(name, parent)->gameObject().AddComponent<rt::CanvasGroup>();
}

rt::UiImage* Image(rt::RectTransform& rect, glm::vec4 color, std::string_view sprite) {
    auto* image = rect.gameObject().AddComponent<rt::UiImage>();
    image->SetSprite(sprite);
    image->SetColor(color);
    return image;
}

rt::UiImage* Panel(rt::RectTransform& rect, glm::vec4 color) {
    rt::UiImage* image = Image(rect, color, "RoundedRect");
    // Sliced drawing keeps the round corners in shape at any panel size.
    image->SetType(rt::UiImage::Type::Sliced);
    return image;
}

rt::Text* Label(rt::RectTransform& rect, std::string_view text, float fontSize, glm::vec4 color,
                rt::HorizontalAlign align, bool bold) {
    auto* label = rect.gameObject().AddComponent<rt::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetBold(bold);
    label->SetAlignment(align, rt::VerticalAlign::Middle);
    label->SetRaycastTarget(false);
    // Weighted brightness of the text colour, from 0 to 1, alpha ignored. White gives 1.0 and gets
    // a shadow; a 0.5 grey gives 0.5 and gets none. It is decided once, so a later colour change
    // does not update the shadow.
    const float lightness = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
    if (lightness > 0.6f) label->SetShadow(kTextShadow, {0.0f, fontSize * 0.07f});
    return label;
}

rt::Button* Button(rt::RectTransform& rect, glm::vec4 color, std::string_view caption, float fontSize) {
    rt::UiImage* face = Image(rect, color, "Button");
    face->SetType(rt::UiImage::Type::Sliced);
    auto* button = rect.gameObject().AddComponent<rt::Button>();
    button->SetTargetGraphic(face);
    button->SetTransition(rt::Selectable::Transition::Scale);
    if (!caption.empty()) Label(*Stretched("Caption", rect.transform()), caption, fontSize);
    return button;
}

// Track and fill both ignore touches, so the bar shows a value and cannot be dragged.
rt::Slider* Bar(rt::RectTransform& rect, glm::vec4 trackColor, glm::vec4 fillColor) {
    Panel(rect, trackColor)->SetRaycastTarget(false);
    rt::RectTransform* fill = Stretched("Fill", rect.transform());
    Panel(*fill, fillColor)->SetRaycastTarget(false);
    auto* slider = rect.gameObject().AddComponent<rt::Slider>();
    slider->SetFillRect(fill);
    return slider;
}

rt::UiImage* Icon(rt::RectTransform& rect, std::string_view sprite, glm::vec4 color) {
    rt::UiImage* icon = Image(rect, color, sprite);
    icon->SetRaycastTarget(false);
    return icon;
}

rt::RectTransform* Dialog(rt::Transform& root, glm::vec2 size, std::string_view title) {
    // Made first so that it lies under the board. Its raycast is left on, so presses beside the
    // board stop here.
    Image(*Stretched("Shade", root), colors::kShade);
    rt::RectTransform* board = Rect("Board", root, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    Panel(*board, colors::kWhite);
    // The title takes 40 to 160 from the top and leaves 100 at each side, so the board must be
    // wider than 200 and contents should start below 160.
    Label(*Rect("Title", board->transform(), {0.5f, 1.0f}, {0.0f, -40.0f}, {size.x - 200.0f, 120.0f}), title, 72.0f,
          colors::kInk)
        ->SetAutoSize(true, 40.0f);
    return board;
}

Question QuitQuestion(rt::Transform& root, std::string_view title, std::string_view line) {
    rt::CanvasGroup* group = Group("Question", root);
    rt::RectTransform* board = Dialog(group->transform(), {900.0f, 620.0f}, title);
    // Anchor and pivot are both at 0.6 of the height: on the 620 board the line spans 300 to 420
    // from the bottom, between the buttons, which end at 210, and the title, which starts at 460.
    Label(*Rect("Question", board->transform(), {0.5f, 0.6f}, {0.0f, 0.0f}, {800.0f, 120.0f}), line, 48.0f, colors::kInk,
          rt::HorizontalAlign::Center, false)
        ->SetAutoSize(true, 36.0f);
    rt::Button* quit = Button(*Rect("Yes", board->transform(), {0.0f, 0.0f}, {60.0f, 60.0f}, {340.0f, 150.0f}),
                              colors::kRed, "QUIT");
    rt::Button* goOn = Button(*Rect("No", board->transform(), {1.0f, 0.0f}, {-60.0f, 60.0f}, {340.0f, 150.0f}),
                              colors::kGreen, "GO ON");
    return {group, quit, goOn};
}

rt::Button* CloseButton(rt::Transform& board) {
    // The pivot is the top right corner, so 40 of the 150 stick out past the board on both axes.
    rt::RectTransform* rect = Rect("Close", board, {1.0f, 1.0f}, {40.0f, 40.0f}, {150.0f, 150.0f});
    rt::Button* button = Button(*rect, colors::kRed, "");
    Icon(*Rect("Cross", rect->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {80.0f, 80.0f}), "Cross");
    return button;
}

}  // namespace ui

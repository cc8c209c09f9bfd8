/*
 * Builds small UI trees on one canvas, lets Canvas::DrawAll turn them into entries in a
 * RenderFrame and checks those entries instead of rendered pixels. Parents come before their
 * children in frame.ui, so the tests pick entries by index. Positions are set in canvas units with
 * y up, while the recorded rects are window pixels with y down, at half the size.
 */
#include "UiFixture.h"

#include "engine/render/Font.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using namespace rt;

struct DrawTest : UiFixture {
    RenderFrame frame;
    TextureLibrary textures;
    SpriteAtlas sprites;
    Canvas* canvas = MakeCanvas();

    DrawTest() { sprites.Build(textures); }
    void Draw() {
        // Emptied first, so that the entry counts and indices in the tests belong to this pass
        // alone.
        frame.Clear();
        // The last field is the font. Without one a label is still recorded, at the size it was
        // given.
        Canvas::DrawAll(frame, UiDrawContext{nullptr, &sprites, nullptr});
    }
};

TEST_F(DrawTest, NestedGroupsMultiplyAndFadedOutSubtreesDrawNothing) {
    RectTransform* outer = RectTransform::Create("outer", &canvas->transform());
    outer->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    RectTransform* inner = RectTransform::Create("inner", outer);
    auto* innerGroup = inner->gameObject().AddComponent<CanvasGroup>();
    innerGroup->SetAlpha(0.5f);
    UiImage* coin = Make("coin", inner->transform(), {50, 50}, {100, 100});
    coin->SetSprite("Circle");
    coin->SetType(UiImage::Type::Filled);
    coin->SetFillAmount(0.25f);
    Text* label = Make<Text>("label", outer->transform(), {50, 50}, {100, 100});
    label->SetText("COLLECT <color=yellow>30</color>");
    label->SetFontSize(60);

    Draw();
    ASSERT_EQ(frame.ui.size(), 2u);
    const UiDraw& image = frame.ui[0];
    EXPECT_EQ(image.kind, UiDraw::Kind::Image);
    // The coin sits under both groups, so 0.5 * 0.5 = 0.25; the label below is only under the
    // outer one and keeps 0.5.
    EXPECT_FLOAT_EQ(image.opacity, 0.25f);
    EXPECT_EQ(image.sprite, sprites.Find("Circle"));
    EXPECT_EQ(image.fill, FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(image.fillAmount, 0.25f);
    const UiDraw& text = frame.ui[1];
    EXPECT_EQ(text.kind, UiDraw::Kind::Text);
    EXPECT_EQ(frame.Text(text.text), "COLLECT <color=yellow>30</color>");
    EXPECT_FLOAT_EQ(text.fontSize, 30.0f);  // canvas units at scale 0.5
    EXPECT_FLOAT_EQ(text.opacity, 0.5f);

    innerGroup->SetAlpha(0.0f);
    Draw();
    ASSERT_EQ(frame.ui.size(), 1u);
    EXPECT_EQ(frame.ui[0].kind, UiDraw::Kind::Text);
}

TEST_F(DrawTest, RotationAndPressTransitionsShowInTheDrawnRect) {
    UiImage* needle = Make("needle", canvas->transform(), {540, 960}, {40, 200});
    needle->transform().SetLocalEulerAngles({0, 0, 25});
    auto* button = Make<Button>("button", canvas->transform(), {200, 200}, {200, 100});
    button->SetTransition(Selectable::Transition::Scale);
    button->SetPressedScale(0.5f);
    UiImage* icon = Make("icon", button->transform(), {100, 50}, {50, 50});
    // The icon covers the middle of the button, just where the pointer goes down, so it has to let
    // the press through.
    icon->SetRaycastTarget(false);

    Draw();
    ASSERT_EQ(frame.ui.size(), 3u);
    EXPECT_NEAR(frame.ui[0].rotation, 25.0f, 1e-3f);
    EXPECT_NEAR(frame.ui[0].rect.width, 20.0f, 1e-3f);
    // The rect is recorded unrotated, with the angle beside it: 540 units are pixel 270, less half
    // the width of 20.
    EXPECT_NEAR(frame.ui[0].rect.x, 260.0f, 1e-3f);

    Down({200, 200});
    Draw();
    // Shrunk to half about the button's centre (100, 860 in window pixels), its child with it.
    EXPECT_NEAR(frame.ui[1].rect.width, 50.0f, 1e-3f);
    EXPECT_NEAR(frame.ui[1].rect.x, 75.0f, 1e-3f);
    // The canvas scale and the press each halve the icon's 50 units, which leaves 12.5.
    EXPECT_NEAR(frame.ui[2].rect.width, 12.5f, 1e-3f);
    EXPECT_NEAR(frame.ui[2].rect.y, 860.0f - 6.25f, 1e-3f);
    // Near the edge: outside the shrunk drawing, still on the button itself.
    Hold({290, 200});
    // The button itself spans x 100 to 300 and its shrunk drawing 150 to 250, so 290 holds the
    // press only because hits are tested against the unshrunk rect.
    EXPECT_TRUE(button->isPressed());
    Up({200, 200});
    Draw();
    EXPECT_NEAR(frame.ui[1].rect.width, 100.0f, 1e-3f);
}

TEST_F(DrawTest, ColourTintShowsPressedAndDisabledStates) {
    auto* button = Make<Button>("button", canvas->transform(), {540, 960}, {200, 100});
    UiImage* image = button->gameObject().GetComponent<UiImage>();
    image->SetColor({1, 0, 0, 1});
    Draw();
    EXPECT_EQ(frame.ui[0].color, glm::vec4(1, 0, 0, 1));
    Down({540, 960});
    Draw();
    // The tint multiplies the image's colour channel by channel: red drops to 0.78, while green
    // and blue stay at 0.
    EXPECT_EQ(frame.ui[0].color, glm::vec4(0.78f, 0, 0, 1));
    Up({540, 960});
    button->gameObject().AddComponent<CanvasGroup>()->SetInteractable(false);
    Draw();
    // The disabled tint darkens red just as much but halves alpha too, which tells it apart from
    // the pressed one.
    EXPECT_EQ(frame.ui[0].color, glm::vec4(0.78f, 0, 0, 0.5f));
    EXPECT_EQ(image->color(), glm::vec4(1, 0, 0, 1)) << "the transition never changes the colour itself";
}

TEST_F(DrawTest, AutoSizeShrinksALongLabelToFitItsRect) {
    Font font;
    const Result<void> loaded = font.Load(textures);
    ASSERT_TRUE(loaded) << loaded.error();
    Text* label = Make<Text>("label", canvas->transform(), {540, 960}, {400, 100});
    label->SetFontSize(80);
    label->SetText("Not enough Gold.");
    label->SetAutoSize(true, 20);
    frame.Clear();
    // Called directly because Draw() passes no font, and the label needs one to measure its text.
    Canvas::DrawAll(frame, UiDrawContext{nullptr, &sprites, &font});
    const float fitted = label->drawnFontSize();
    EXPECT_LT(fitted, 80.0f);
    EXPECT_NEAR(font.Measure(label->text(), FontStyle::Regular, fitted).x, 400.0f, 0.5f);
    // The label reports its size in canvas units, the frame in window pixels.
    EXPECT_FLOAT_EQ(frame.ui[0].fontSize, fitted * 0.5f);

    label->SetText("OK");  // short enough: back to the full size
    // The frame is not cleared here, which does no harm, as the check reads the label and not the
    // entries.
    Canvas::DrawAll(frame, UiDrawContext{nullptr, &sprites, &font});
    EXPECT_FLOAT_EQ(label->drawnFontSize(), 80.0f);
}

/*
 * Checks that authored anchors, pivots, sizes and layout components turn into the right
 * rectangles. A test builds a tree under a canvas, calls Canvas::UpdateAll to work the layout out,
 * and compares positions either in window pixels (y down, from the top-left) or in local canvas
 * units (y up, from the canvas centre). The window starts at 540 x 960, which makes the canvas
 * 1080 x 1920 units at scale 0.5.
 */
#include "UiFixture.h"

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Slider.h"

using namespace rt;

namespace {

// The label tells which rectangle failed, as one helper serves them all.
void ExpectRect(const ScreenRect& r, ScreenRect want, const char* what) {
    EXPECT_NEAR(r.x, want.x, 0.01f) << what;
    EXPECT_NEAR(r.y, want.y, 0.01f) << what;
    EXPECT_NEAR(r.width, want.width, 0.01f) << what;
    EXPECT_NEAR(r.height, want.height, 0.01f) << what;
}

}  // namespace

using LayoutTest = UiFixture;

TEST_F(LayoutTest, AnchorsAndPivotsPlaceRectsOnScreenAtTwoWindowSizes) {
    Canvas* canvas = MakeCanvas();
    // Pinned to the top-left corner by its own top-left corner.
    RectTransform* corner = RectTransform::Create("corner", &canvas->transform());
    corner->SetAnchors({0, 1}, {0, 1});
    corner->SetPivot({0, 1});
    corner->SetSizeDelta({200, 100});
    // Y points up, so -30 is 30 units below the top edge. At scale 0.5 that gives the pixel corner
    // (10, 15).
    corner->SetAnchoredPosition({20, -30});
    // A bar stretched along the bottom edge, 20 units in from each side.
    RectTransform* bar = RectTransform::Create("bar", &canvas->transform());
    bar->SetAnchors({0, 0}, {1, 0});
    bar->SetPivot({0.5f, 0});
    // Along a stretched axis the delta is added to the anchored span: 1080 - 40 = 1040 wide.
    // Vertically the anchors meet, so 150 is the height itself.
    bar->SetSizeDelta({-40, 150});
    bar->SetAnchoredPosition({0, 10});
    // Inside the bar, its right edge on the bar's centre.
    RectTransform* inner = RectTransform::Create("inner", bar);
    inner->SetPivot({1, 0.5f});
    // The bar's centre is at (540, 85) units, or (270, 917.5) pixels at scale 0.5. Half the height
    // up and the whole width to the left gives (220, 905).
    inner->SetSizeDelta({100, 50});

    struct Case {
        int width, height;
        ScreenRect corner, bar, inner;
    };
    const Case cases[] = {
        // Reference shape at half size: scale 0.5.
        {540, 960, {10, 15, 100, 50}, {10, 880, 520, 75}, {220, 905, 50, 25}},
        // A taller phone: scale 1 by width, the canvas is 2400 units high.
        {1080, 2400, {20, 30, 200, 100}, {20, 2240, 1040, 150}, {440, 2290, 100, 50}},
    };
    // The same objects go through both sizes, so the second case also shows that nothing is left
    // over from the first.
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        // The layout has to be worked out again after the resize before the screen rects are read.
        Canvas::UpdateAll();
        ExpectRect(corner->screenRect(), c.corner, "corner");
        ExpectRect(bar->screenRect(), c.bar, "bar");
        ExpectRect(inner->screenRect(), c.inner, "inner");
        // A resize keeps what was authored.
        EXPECT_EQ(corner->anchoredPosition(), glm::vec2(20, -30));
        // Both windows come to 1080 units across, 540 / 0.5 and 1080 / 1, so the bar is 1040 wide
        // in either case.
        EXPECT_EQ(bar->size(), glm::vec2(c.width / canvas->scaleFactor() - 40, 150));
    }
}

TEST_F(LayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rect = RectTransform::Create("moved", &canvas->transform());
    rect->SetAnchors({1, 1}, {1, 1});
    Canvas::UpdateAll();
    // The top-right anchor sits at (540, 960) from the canvas centre.
    EXPECT_EQ(glm::vec2(rect->transform().localPosition()), glm::vec2(540, 960));
    // Read back without an update in between: 500 - 540 = -40 and 900 - 960 = -60, the offset from
    // the anchor.
    rect->transform().SetLocalPosition({500, 900, 0});
    EXPECT_EQ(rect->anchoredPosition(), glm::vec2(-40, -60));
    rect->SetAnchoredPosition({-100, -100});
    // The other direction is read after an update: 540 - 100 = 440 and 960 - 100 = 860.
    Canvas::UpdateAll();
    EXPECT_EQ(glm::vec2(rect->transform().localPosition()), glm::vec2(440, 860));
}

TEST_F(LayoutTest, SliderFillReachesAcrossByTheNormalisedValue) {
    Canvas* canvas = MakeCanvas();
    RectTransform* area = RectTransform::Create("slider", &canvas->transform());
    area->SetSizeDelta({400, 40});
    RectTransform* fill = RectTransform::Create("fill", area);
    fill->Stretch();
    Slider* slider = area->gameObject().AddComponent<Slider>();
    slider->SetFillRect(fill);
    // Below the slider's range, so it can't be mistaken for a value that was heard.
    float heard = -1.0f;
    slider->onValueChanged().AddListener([&](float v) { heard = v; });

    // The range comes first because SetValue clamps to it.
    slider->SetRange(0, 200);
    slider->SetValue(50);
    Canvas::UpdateAll();
    // 50 out of 200 is a quarter, and a quarter of the 400 unit area is 100.
    EXPECT_FLOAT_EQ(fill->size().x, 100.0f);
    EXPECT_FLOAT_EQ(heard, 50.0f);
    slider->SetValue(500);  // clamped
    EXPECT_FLOAT_EQ(slider->value(), 200.0f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1.0f);
}

TEST_F(LayoutTest, GridPlacesActiveChildrenInSiblingOrder) {
    Canvas* canvas = MakeCanvas();
    RectTransform* board = RectTransform::Create("board", &canvas->transform());
    // Three cells of 100 and two gaps of 20 fill the 340 exactly, so centring shifts nothing and
    // the first cell starts at the board's left edge.
    board->SetSizeDelta({340, 400});
    auto* grid = board->gameObject().AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 100});
    grid->SetSpacing({20, 20});
    grid->SetColumns(3);
    grid->SetChildAlignment(HorizontalAlign::Center, VerticalAlign::Top);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(RectTransform::Create("cell", board));
    cells[1]->gameObject().SetActive(false);  // skipped, the rest close up
    Canvas::UpdateAll();

    // Board: 340 x 400 centred, so its top-left is at (-170, 200) from the canvas centre.
    auto topLeft = [&](RectTransform* r) {
        // The rect is measured from the pivot, which is where localPosition sits, so adding its
        // left and upper edges gives the corner whatever the pivot is.
        const Rect local = r->rect();
        return glm::vec2(r->transform().localPosition()) + glm::vec2(local.min.x, local.max().y);
    };
    EXPECT_EQ(topLeft(cells[0]), glm::vec2(-170, 200));
    EXPECT_EQ(topLeft(cells[2]), glm::vec2(-50, 200));
    // Third active child: two steps of 120 from -170.
    EXPECT_EQ(topLeft(cells[3]), glm::vec2(70, 200));
    // The fourth active child wraps to the next row, 120 lower. It starts at the left although it
    // is alone there: the alignment moves the block as a whole, not each row.
    EXPECT_EQ(topLeft(cells[4]), glm::vec2(-170, 80));
    EXPECT_EQ(cells[4]->size(), glm::vec2(100, 100));
}

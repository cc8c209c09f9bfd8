/*
 * Checks that a frame of UI work stops allocating memory once it has run a few times. It builds a
 * grid of thirty buttons with labels, runs two warming passes of input, layout and drawing, then
 * compares the allocation counter before and after ten more.
 */
#include "UiFixture.h"

#include "engine/render/RenderFrame.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Text.h"
#include "tests/support/AllocationCount.h"

#include <vector>

using namespace rt;

using WarmPassTest = UiFixture;

TEST_F(WarmPassTest, LayoutHitTestingAndDrawingAllocateNothingOnceWarm) {
    TextureLibrary textures;
    SpriteAtlas sprites;
    sprites.Build(textures);
    Canvas* canvas = MakeCanvas();
    RectTransform* board = RectTransform::Create("board", &canvas->transform());
    board->Stretch();
    board->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.8f);
    auto* grid = board->gameObject().AddComponent<GridLayoutGroup>();
    grid->SetCellSize({300, 150});
    grid->SetColumns(3);
    for (int i = 0; i < 30; ++i) {
        auto* button = Make<Button>("card", board->transform(), {0, 0}, {0, 0});
        button->gameObject().GetComponent<UiImage>()->SetSprite("Button");
        button->gameObject().GetComponent<UiImage>()->SetType(UiImage::Type::Sliced);
        button->SetTransition(i % 2 ? Selectable::Transition::Scale : Selectable::Transition::ColorTint);
        Text* label = Make<Text>("label", button->transform(), {150, 75}, {280, 120});
        label->SetText("LV.<color=yellow>12</color>");
        label->SetAutoSize(true);
    }
    // Lives outside the lambda so that each pass clears and refills the same frame instead of
    // building a new one.
    RenderFrame frame;
    auto pass = [&](bool down) {
        UiEvents::Step({{100, 100}, down, true, false});
        frame.Clear();
        Canvas::DrawAll(frame, UiDrawContext{nullptr, &sprites, nullptr});
    };
    pass(true);
    pass(false);

    // Without this check, a counter that never moved would let the zero below pass unnoticed.
    long before = allocations.load();
    std::vector<int> probe(64);  // the counter itself works
    EXPECT_GT(allocations.load() - before, 0);

    before = allocations.load();
    for (int i = 0; i < 10; ++i) pass(false);
    EXPECT_EQ(allocations.load() - before, 0);
    // Thirty buttons with one image and one label each give 60 entries, so the quiet passes really
    // did draw the board.
    EXPECT_EQ(frame.ui.size(), 60u);
}

// The UI pass of a busy frame: seven full-screen screens (all walked, two
// of them showing) with 60 widgets each — panels, sliced buttons with
// labels, icons, a grid of cards, bars — laid out, hit tested with the
// pointer held, and turned into draw commands. Target: well under 0.5 ms a
// frame on a phone-class core, and no allocation once warm (counted).

#include "tests/support/AllocationCount.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiImage.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {


// Builds one canvas holding seven copies of the same screen and times a whole UI pass over it.
// Setup runs once: BuildScreen fills the canvas, then a pointer press and one untimed pass bring
// the scene to its steady state. Each timed pass feeds the held pointer to the event step, clears
// the shared frame and has the canvases draw into it. The allocation counter is read around the
// timed loop only, so setup and the first pass stay out of the count.
constexpr int kScreens = 7;
constexpr int kButtons = 12;
constexpr int kCards = 18;

rt::RectTransform* Widget(const char* name, rt::RectTransform* parent, glm::vec2 position, glm::vec2 size) {
    rt::RectTransform* rect = rt::RectTransform::Create(name, parent);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

// Screens 0 and 1 get alpha 1 and the other five alpha 0, so hidden screens still exist in the
// tree and their cost is part of the pass.
void BuildScreen(rt::Canvas* canvas, int index) {
    rt::RectTransform* root = rt::RectTransform::Create("screen", &canvas->transform());
    root->Stretch();
    root->gameObject().AddComponent<rt::CanvasGroup>()->SetAlpha(index < 2 ? 1.0f : 0.0f);
    for (int i = 0; i < kButtons; ++i) {
        // Four buttons to a row, relying on the integer division i / 4: button 5 lands in column
        // 1, row 1, at x = -100, y = 450.
        rt::RectTransform* button = Widget("button", root, {-300.0f + 200.0f * (i % 4), 600.0f - 150.0f * (i / 4)}, {180, 120});
        auto* image = button->gameObject().AddComponent<rt::UiImage>();
        image->SetSprite("Button");
        image->SetType(rt::UiImage::Type::Sliced);
        button->gameObject().AddComponent<rt::Button>();
        auto* label = Widget("label", button, {0, 0}, {160, 80})->gameObject().AddComponent<rt::Text>();
        label->SetText("LV.<color=yellow>12</color>");
    }
    rt::RectTransform* board = Widget("board", root, {0, -300}, {900, 700});
    board->gameObject().AddComponent<rt::UiImage>()->SetSprite("RoundedRect");
    auto* grid = board->gameObject().AddComponent<rt::GridLayoutGroup>();
    // 18 cards in 3 columns make 6 rows: 3 * 280 + 2 * 10 = 860 wide and 6 * 100 + 5 * 10 = 650
    // high, which fits the 900 by 700 board.
    grid->SetCellSize({280, 100});
    grid->SetSpacing({10, 10});
    grid->SetColumns(3);
    for (int i = 0; i < kCards; ++i) {
        rt::RectTransform* card = rt::RectTransform::Create("card", board);
        card->gameObject().AddComponent<rt::UiImage>()->SetSprite("Coin");
    }
    rt::RectTransform* bar = Widget("bar", root, {0, 850}, {800, 40});
    bar->gameObject().AddComponent<rt::UiImage>();
    rt::RectTransform* fill = rt::RectTransform::Create("fill", bar);
    fill->Stretch();
    fill->gameObject().AddComponent<rt::UiImage>()->SetType(rt::UiImage::Type::Filled);
    auto* slider = bar->gameObject().AddComponent<rt::Slider>();
    slider->SetFillRect(fill);
    slider->SetValue(0.6f);
}

void BM_UiPass(benchmark::State& state) {
    rt::Runtime runtime;
    rt::Screen::SetSize(1080, 2340);
    rt::TextureLibrary textures;
    rt::SpriteAtlas sprites;
    sprites.Build(textures);
    auto* canvas = rt::GameObject::Create("Canvas")->AddComponent<rt::Canvas>();
    for (int i = 0; i < kScreens; ++i) BuildScreen(canvas, i);

    // Declared outside the lambda so that every pass refills the same frame object instead of
    // starting from a new one.
    rt::RenderFrame frame;
    const rt::UiDrawContext context{nullptr, &sprites, nullptr};
    auto pass = [&] {
        rt::UiEvents::Step({{540, 1200}, false, true, false});
        frame.Clear();
        rt::Canvas::DrawAll(frame, context);
    };
    // The first flag is set only here, so the press happens once and each later pass sees the
    // pointer held at the same point.
    rt::UiEvents::Step({{540, 1200}, true, true, false});
    pass();

    const long before = allocations.load();
    for (auto _ : state) {
        pass();
        benchmark::DoNotOptimize(frame.ui.data());
    }
    // A total over all iterations, not a figure per frame.
    state.counters["allocations"] = static_cast<double>(allocations.load() - before);
    state.counters["draws"] = static_cast<double>(frame.ui.size());
    state.counters["widgets"] = static_cast<double>(canvas->items().size());
}
BENCHMARK(BM_UiPass)->Unit(benchmark::kMicrosecond);

}  // namespace

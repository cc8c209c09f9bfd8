#include "UiFixture.h"

#include "engine/render/RenderFrame.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <functional>
#include <vector>

using namespace rt;

namespace {

// One screen of the game: a group at its root, a panel stretched inside,
// a badge pinned to the panel's top-right corner, and a grid of cards, one
// of them asleep. The test builds it twice in the same place.
struct Page {
    CanvasGroup* group = nullptr;
    RectTransform* panel = nullptr;
    RectTransform* badge = nullptr;
    GridLayoutGroup* grid = nullptr;
    std::vector<RectTransform*> cards;
    // Every rectangle whose place the test compares; changes may add some.
    std::vector<RectTransform*> watched;

    // A screen on a canvas of its own (`canvas` is null), or a branch of `canvas`.
    explicit Page(Canvas* canvas) {
        RectTransform* root = nullptr;
        if (canvas) {
            root = RectTransform::Create("screen", &canvas->transform());
            root->Stretch();
        } else {
            root = RectTransform::Of(UiFixture::MakeCanvas()->gameObject());
        }
        group = root->gameObject().AddComponent<CanvasGroup>();
        panel = RectTransform::Create("panel", root);
        panel->SetAnchors({0.1f, 0.1f}, {0.9f, 0.5f});
        panel->SetSizeDelta({0, 0});
        badge = RectTransform::Create("badge", panel);
        badge->SetAnchors({1, 1}, {1, 1});
        badge->SetPivot({1, 1});
        badge->SetSizeDelta({120, 80});
        badge->gameObject().AddComponent<UiImage>()->SetColor({1, 0, 0, 1});
        RectTransform* board = RectTransform::Create("board", root);
        board->SetAnchors({0, 1}, {1, 1});
        board->SetPivot({0.5f, 1});
        board->SetSizeDelta({0, 600});
        grid = board->gameObject().AddComponent<GridLayoutGroup>();
        grid->SetCellSize({200, 150});
        grid->SetSpacing({20, 20});
        grid->SetColumns(2);
        for (int i = 0; i < 3; ++i) {
            RectTransform* card = RectTransform::Create("card", board);
            card->gameObject().AddComponent<UiImage>();
            cards.push_back(card);
        }
        cards[1]->gameObject().SetActive(false);
        watched = {panel, badge, cards[0], cards[1], cards[2]};
    }

    void Show(bool shown) {
        group->SetAlpha(shown ? 1.0f : 0.0f);
        group->SetBlocksRaycasts(shown);
    }
};

void ExpectSameRect(const ScreenRect& got, const ScreenRect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.width, want.width, 0.01f) << what;
    EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

struct HiddenScreenTest : UiFixture {
    TextureLibrary textures;
    SpriteAtlas sprites;
    RenderFrame frame;
    HiddenScreenTest() { sprites.Build(textures); }

    void Frame() {
        UiEvents::Step({});
        frame.Clear();
        Canvas::DrawAll(frame, UiDrawContext{nullptr, &sprites, nullptr});
    }
};

}  // namespace

// A screen faded out and letting touches through costs the pass nothing,
// but whatever changed in it while it waited must show the first frame it
// comes back, in its draw and under a tap; and what the game reads of its
// rectangles meanwhile must be what the same screen shown would say.
TEST_F(HiddenScreenTest, WhatChangesWhileAScreenWaitsHiddenShowsWhenItComesBack) {
    struct Case {
        const char* what;
        std::function<void(Page&)> change;
        // Sibling order and parents are the transform's own: a hidden screen
        // picks those up when it shows, not before.
        bool readWhileHidden = true;
    };
    const Case cases[] = {
        {"the window turns to landscape", [](Page&) { Screen::SetSize(960, 540); }},
        {"the panel grows", [](Page& s) { s.panel->SetSizeDelta({-100, 300}); }},
        {"the badge moves to another corner",
         [](Page& s) {
             s.badge->SetAnchors({0, 0}, {0, 0});
             s.badge->SetPivot({0, 0});
         }},
        {"the badge is moved by a tween", [](Page& s) { s.badge->transform().SetLocalPosition({-40, -30, 0}); }},
        {"a label is added to the panel",
         [](Page& s) {
             RectTransform* label = RectTransform::Create("label", s.panel);
             label->SetAnchors({0, 0}, {1, 0});
             label->SetPivot({0.5f, 0});
             label->SetSizeDelta({-40, 90});
             s.watched.push_back(label);
         }},
        {"a sleeping card wakes up", [](Page& s) { s.cards[1]->gameObject().SetActive(true); }},
        {"a card goes to sleep", [](Page& s) { s.cards[0]->gameObject().SetActive(false); }},
        {"the grid gets one column", [](Page& s) { s.grid->SetColumns(1); }},
        {"the grid's cells grow", [](Page& s) { s.grid->SetCellSize({300, 200}); }},
        {"a card moves to the front", [](Page& s) { s.cards[2]->transform().SetAsFirstSibling(); }, false},
    };
    for (const bool ownCanvas : {false, true})
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (ownCanvas ? ", on a canvas of its own" : ", in a shared canvas"));
        Screen::SetSize(540, 960);
        Canvas* canvas = ownCanvas ? nullptr : MakeCanvas();
        Page waiting(canvas);
        Page shown(canvas);
        waiting.Show(false);
        Frame();
        Frame();

        c.change(waiting);
        c.change(shown);
        Frame();
        ASSERT_EQ(waiting.watched.size(), shown.watched.size());
        std::vector<ScreenRect> expected;
        for (RectTransform* rect : shown.watched) expected.push_back(rect->screenRect());
        if (c.readWhileHidden)
            for (std::size_t i = 0; i < expected.size(); ++i)
                ExpectSameRect(waiting.watched[i]->screenRect(), expected[i], std::string("hidden ") + shown.watched[i]->gameObject().name());

        // Swap them: the one that waited is drawn and hit where the other was.
        waiting.Show(true);
        shown.Show(false);
        Frame();
        for (std::size_t i = 0; i < expected.size(); ++i)
            ExpectSameRect(waiting.watched[i]->screenRect(), expected[i], std::string("shown ") + shown.watched[i]->gameObject().name());
        const ScreenRect badge = expected[1];
        const auto drawn = std::find_if(frame.ui.begin(), frame.ui.end(),
                                        [](const UiDraw& d) { return d.color == glm::vec4(1, 0, 0, 1); });
        ASSERT_NE(drawn, frame.ui.end());
        ExpectSameRect(drawn->rect, badge, "badge drawn");
        const glm::vec2 centre{badge.x + 0.5f * badge.width, badge.y + 0.5f * badge.height};
        EXPECT_EQ(UiEvents::Raycast(centre), waiting.badge->gameObject().GetComponent<UiImage>());
        for (RectTransform* card : waiting.cards) {
            if (!card->gameObject().activeSelf()) continue;
            const ScreenRect r = card->screenRect();
            EXPECT_EQ(UiEvents::Raycast({r.x + 0.5f * r.width, r.y + 0.5f * r.height}),
                      card->gameObject().GetComponent<UiImage>());
        }
        for (Canvas* each : std::vector<Canvas*>(Canvas::All())) GameObject::Destroy(&each->gameObject());
        runtime.lifecycle().FlushDestroyed();
    }
}

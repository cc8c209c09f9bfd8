/*
 * Sends synthetic touches through UiEvents and checks which button, if any, is clicked. Each test
 * builds its canvases and buttons with the fixture's helpers, steps a finger with Down, Hold and
 * Up, then reads click counters, the pressed state and pointerOverUi. Positions are canvas units:
 * the 540 x 960 window at scale 0.5 spans 1080 x 1920 of them, so {540, 960} is the centre. The
 * listeners write to local variables of the test, so a listener must not be raised once its locals
 * are gone.
 */
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

#include <functional>

using namespace rt;

namespace {

struct ClickCounter {
    int clicks = 0;
    // The listener keeps a pointer to this counter, so the counter must stay at its address for as
    // long as the button can still raise clicks.
    void Watch(Button* button) {
        button->onClick().AddListener([this] { ++clicks; });
    }
};

}  // namespace

using PointerTest = UiFixture;

TEST_F(PointerTest, CanvasGroupsDecideWhoCatchesTheTouch) {
    enum class Catcher { Front, Back, Nobody };
    struct Case {
        const char* what;
        float alpha;
        bool blocks;
        bool interactable;
        bool frontIsTarget;
        Catcher expected;
    };
    const Case cases[] = {
        {"visible front", 1.0f, true, true, true, Catcher::Front},
        {"faded out: still blocking, but what is not seen is not clicked", 0.0f, true, true, true, Catcher::Nobody},
        {"not blocking lets it through", 1.0f, false, true, true, Catcher::Back},
        {"hidden and not blocking", 0.0f, false, true, true, Catcher::Back},
        {"blocking but not interactable swallows it", 1.0f, true, false, true, Catcher::Nobody},
        {"front image is no raycast target", 1.0f, true, true, false, Catcher::Back},
    };
    // The front canvas is made first: sort order, not creation, puts it on top.
    Canvas* frontCanvas = MakeCanvas(5);
    // Both buttons are centred on the same point with the same size, so a tap there reaches the
    // back one only when the front lets it through.
    Canvas* backCanvas = MakeCanvas(0);
    RectTransform* panel = RectTransform::Create("panel", &frontCanvas->transform());
    panel->Stretch();
    auto* group = panel->gameObject().AddComponent<CanvasGroup>();
    auto* front = Make<Button>("front", panel->transform(), {540, 960}, {400, 200});
    auto* back = Make<Button>("back", backCanvas->transform(), {540, 960}, {400, 200});
    // The rows share one pair of buttons, so each row sets all four properties again and nothing
    // carries over from the row before.
    for (const Case& c : cases) {
        ClickCounter frontClicks, backClicks;
        frontClicks.Watch(front);
        backClicks.Watch(back);
        group->SetAlpha(c.alpha);
        group->SetBlocksRaycasts(c.blocks);
        group->SetInteractable(c.interactable);
        front->gameObject().GetComponent<UiImage>()->SetRaycastTarget(c.frontIsTarget);

        Tap({540, 960});
        EXPECT_EQ(frontClicks.clicks, c.expected == Catcher::Front ? 1 : 0) << c.what;
        EXPECT_EQ(backClicks.clicks, c.expected == Catcher::Back ? 1 : 0) << c.what;
        // Holds even in the rows where nobody is clicked: a touch that is swallowed still counts
        // as being over the UI.
        EXPECT_EQ(UiEvents::pointerOverUi(), true) << c.what;
        // This row's counters end with the iteration. Without the removal the next tap would call
        // listeners that point at dead objects, and the buttons would gather one more listener per
        // row.
        front->onClick().RemoveAllListeners();
        back->onClick().RemoveAllListeners();
    }
}

TEST_F(PointerTest, LaterSiblingIsInFrontAndMissesCatchNothing) {
    Canvas* canvas = MakeCanvas();
    // Across, `under` spans 340 to 740 and `over` spans 440 to 840. So x = 600 lies in both, x =
    // 400 only in `under`, and {100, 100} in neither.
    auto* under = Make<Button>("under", canvas->transform(), {540, 960}, {400, 400});
    auto* over = Make<Button>("over", canvas->transform(), {640, 960}, {400, 400});
    ClickCounter underClicks, overClicks;
    underClicks.Watch(under);
    overClicks.Watch(over);

    Tap({600, 960});  // both cover it: the later sibling wins
    Tap({400, 960});  // only the first covers it
    Tap({100, 100});  // nothing there
    EXPECT_EQ(overClicks.clicks, 1);
    EXPECT_EQ(underClicks.clicks, 1);
    // Reflects the latest touch, the miss at {100, 100}, and not the two hits before it.
    EXPECT_FALSE(UiEvents::pointerOverUi());
}

TEST_F(PointerTest, ClickNeedsDownAndUpOnTheSameButton) {
    Canvas* canvas = MakeCanvas();
    auto* a = Make<Button>("a", canvas->transform(), {300, 960}, {200, 200});
    auto* b = Make<Button>("b", canvas->transform(), {800, 960}, {200, 200});
    ClickCounter aClicks, bClicks;
    aClicks.Watch(a);
    bClicks.Watch(b);
    // `nowhere` lies between the buttons across and far below them: both span 860 to 1060 in
    // height, and it is at 300.
    const glm::vec2 onA{300, 960}, onB{800, 960}, nowhere{540, 300};

    Down(onA);
    EXPECT_TRUE(a->isPressed());
    Hold(onB);  // dragged off: no longer shown pressed
    EXPECT_FALSE(a->isPressed());
    Up(onB);
    EXPECT_EQ(aClicks.clicks + bClicks.clicks, 0) << "down on a, up on b";

    Down(nowhere);
    Up(onA);
    EXPECT_EQ(aClicks.clicks, 0) << "down on nothing, up on a";

    // Leaving the button does not cancel the press for good. The finger went down on `a` and is
    // lifted on `a`, so the detour in between still ends in one click.
    Down(onA);
    Hold(nowhere);
    Hold(onA);  // back over it before letting go
    Up(onA);
    EXPECT_EQ(aClicks.clicks, 1);

    a->SetInteractable(false);
    Tap(onA);
    EXPECT_EQ(aClicks.clicks, 1) << "not interactable";
    EXPECT_EQ(bClicks.clicks, 0);
}

TEST_F(PointerTest, AControlThatAppearsOrWakesUnderAHeldFingerIsNotClickedByItsLift) {
    struct Case {
        const char* what;
        // `before` puts the button out of reach ahead of the touch; `during` brings it back while
        // the finger is held down.
        std::function<void(Button&, CanvasGroup&)> before, during;
    };
    const Case cases[] = {
        {"made interactable", [](Button& b, CanvasGroup&) { b.SetInteractable(false); },
         [](Button& b, CanvasGroup&) { b.SetInteractable(true); }},
        {"its group made interactable", [](Button&, CanvasGroup& g) { g.SetInteractable(false); },
         [](Button&, CanvasGroup& g) { g.SetInteractable(true); }},
        {"faded in", [](Button&, CanvasGroup& g) { g.SetAlpha(0.0f); }, [](Button&, CanvasGroup& g) { g.SetAlpha(1.0f); }},
        {"shown", [](Button& b, CanvasGroup&) { b.gameObject().SetActive(false); },
         [](Button& b, CanvasGroup&) { b.gameObject().SetActive(true); }},
    };
    const glm::vec2 on{540, 960};
    for (const Case& c : cases) {
        Canvas* canvas = MakeCanvas();
        RectTransform* panel = RectTransform::Create("panel", &canvas->transform());
        panel->Stretch();
        auto* group = panel->gameObject().AddComponent<CanvasGroup>();
        auto* button = Make<Button>("button", panel->transform(), on, {400, 200});
        ClickCounter clicks;
        clicks.Watch(button);

        c.before(*button, *group);
        // The press lands while the button cannot take it, so the later lift has no matching press
        // on the button, though it is usable and under the finger by then.
        Down(on);
        c.during(*button, *group);
        Hold(on);
        Up(on);
        EXPECT_EQ(clicks.clicks, 0) << c.what << ": the finger was down before";
        EXPECT_FALSE(button->isPressed()) << c.what;
        Tap(on);
        EXPECT_EQ(clicks.clicks, 1) << c.what << ": a fresh touch is a choice";
        // Each row builds a new canvas at the same spot. The old one goes first, so its button
        // cannot compete for the next row's touches.
        GameObject::Destroy(&canvas->gameObject());
    }
}

TEST_F(PointerTest, ListenersCanBeRemovedEvenWhileTheClickIsRaised) {
    Canvas* canvas = MakeCanvas();
    auto* button = Make<Button>("button", canvas->transform(), {540, 960}, {200, 200});
    int once = 0, always = 0;
    ListenerId onceId = 0;
    // The lambda captures `onceId` by reference because the id is known only after AddListener
    // returns; a copy would still hold 0 when the click comes.
    onceId = button->onClick().AddListener([&] {
        ++once;
        button->onClick().RemoveListener(onceId);
    });
    // Added after the self-removing listener, so it also shows that a removal in the middle of a
    // raise does not make the next listener miss that click: two taps give `always` 2 and `once`
    // 1.
    const ListenerId alwaysId = button->onClick().AddListener([&] { ++always; });
    Tap({540, 960});
    Tap({540, 960});
    EXPECT_EQ(once, 1);
    EXPECT_EQ(always, 2);
    button->onClick().RemoveListener(alwaysId);
    Tap({540, 960});
    EXPECT_EQ(always, 2);
    EXPECT_EQ(button->onClick().Count(), 0u);
}

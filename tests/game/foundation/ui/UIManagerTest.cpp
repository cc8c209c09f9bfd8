/*
 * Checks how UIManager shows, hides and finds screens and popups by type, and how it offers the
 * back key to them. Add builds an element under one canvas and puts it in the manager's list;
 * OnInit must come after the adds, since it hides the listed elements and reports duplicates. Taps
 * go through the real canvas to buttons stacked on the same spot, so the click counts tell which
 * element lies on top and takes touches.
 */
#include "../utility/FoundationWorld.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/foundation/UIManager.h"

#include <string>
#include <vector>

namespace {

// Shared by elements of every type, so that it keeps the order in which they were asked. It
// outlives a single test, which is why the fixture's constructor clears it.
std::vector<std::string> calls;

// A full-screen element with a button over its middle, counting its calls.
template <class Base>
struct Element : Base {
    int shows = 0;
    bool takesBack = false;
    int clicks = 0;

    void OnShow() override {
        Base::OnShow();
        ++shows;
    }
    // Records the type's name, such as "PopupB", not the name of the object. Returning true takes
    // the key and ends the search.
    bool OnBack() override {
        calls.push_back(this->GetName());
        return takesBack;
    }
};

// Elements are looked up by type, so each needs a type of its own even though the bodies are
// empty.
struct ScreenA : Element<ScreenBase> {};
struct ScreenB : Element<ScreenBase> {};
struct ScreenMissing : Element<ScreenBase> {};
struct PopupA : Element<PopupBase> {};
struct PopupB : Element<PopupBase> {};

struct UIManagerTest : FoundationWorld {
    rt::Canvas* canvas = rt::GameObject::Create("Canvas")->AddComponent<rt::Canvas>();
    UIManager* manager = rt::GameObject::Create("UIManager")->AddComponent<UIManager>();

    UIManagerTest() { calls.clear(); }

    // Call this before OnInit. The order of the calls matters: a popup added later is asked first
    // for the back key. The new object belongs to the canvas's hierarchy, and the returned pointer
    // is just for the test to look at.
    template <class T>
    T* Add(const char* name) {
        rt::RectTransform* root = rt::RectTransform::Create(name, &canvas->transform());
        root->Stretch();
        rt::CanvasGroup* group = root->gameObject().AddComponent<rt::CanvasGroup>();
        T* element = root->gameObject().AddComponent<T>();
        rt::RectTransform* button = rt::RectTransform::Create("button", root);
        button->SetSizeDelta({400, 200});
        button->gameObject().AddComponent<rt::UiImage>();
        button->gameObject().AddComponent<rt::Button>()->onClick().AddListener([element] { ++element->clicks; });
        // The choice is made at compile time because screens expose cvGroup directly while popups
        // take it through a setter; the branch for the other kind is discarded for a given T.
        if constexpr (std::is_base_of_v<ScreenBase, T>) {
            element->cvGroup = group;
            manager->arrScreens.emplace_back(element);
        } else {
            element->SetCanvasGroup(group);
            manager->arrPopups.emplace_back(element);
        }
        return element;
    }
    // The centre of the window, where every element's button sits.
    void TapCentre() { Tap({270, 480}); }
    void BackKey() {
        rt::Input::BackKey();
        Step();
    }
};

}  // namespace

TEST_F(UIManagerTest, AfterInitEverythingIsHiddenAndUntouchableUntilShown) {
    auto* screen = Add<ScreenA>("screen");
    auto* popup = Add<PopupA>("popup");
    manager->OnInit();

    // Both values matter: alpha hides the element, while blocksRaycasts decides whether it can
    // still catch a tap.
    for (rt::CanvasGroup* group : {screen->cvGroup.get(), popup->GetCanvasGroup()}) {
        EXPECT_EQ(group->alpha(), 0.0f);
        EXPECT_FALSE(group->blocksRaycasts());
    }
    EXPECT_FALSE(screen->isShowing);
    TapCentre();
    EXPECT_EQ(screen->clicks + popup->clicks, 0);

    EXPECT_EQ(manager->ShowScreen<ScreenA>(), screen);
    EXPECT_TRUE(screen->isShowing);
    TapCentre();
    EXPECT_EQ(screen->clicks, 1);
    EXPECT_EQ(manager->ShowPopup<PopupA>(), popup);
    TapCentre();
    EXPECT_EQ(popup->clicks, 1) << "the popup, listed later, covers the screen";
    EXPECT_EQ(screen->clicks, 1);
}

TEST_F(UIManagerTest, ShowingTwiceShowsOnceMoreAndLeavesOthersAlone) {
    auto* a = Add<ScreenA>("a");
    auto* b = Add<ScreenB>("b");
    manager->OnInit();
    manager->ShowScreen<ScreenB>();
    manager->ShowScreen<ScreenA>();
    manager->ShowScreen<ScreenA>();
    // Showing a screen that is already up runs its OnShow again, so the two calls count 2.
    EXPECT_EQ(a->shows, 2);
    EXPECT_EQ(a->cvGroup->alpha(), 1.0f);
    EXPECT_TRUE(b->isShowing) << "showing one screen hides no other";
    EXPECT_EQ(manager->HideScreen<ScreenB>(), b);
    EXPECT_FALSE(b->isShowing);
    EXPECT_EQ(manager->GetScreen<ScreenB>(), b);
    EXPECT_EQ(manager->GetPopup<PopupA>(), nullptr);
}

TEST_F(UIManagerTest, BackKeyGoesToTheLaterPopupFirstThenToScreens) {
    Add<ScreenA>("screen")->takesBack = true;
    auto* first = Add<PopupA>("first");
    auto* second = Add<PopupB>("second");
    first->takesBack = second->takesBack = true;
    manager->OnInit();

    // Nothing has been shown in this test, so the key is offered to hidden elements too. PopupB
    // was added last and takes it, so PopupA and the screen are not asked.
    BackKey();
    EXPECT_EQ(calls, (std::vector<std::string>{"PopupB"}));

    calls.clear();
    // With both popups declining, the key passes down the whole chain to the screen.
    first->takesBack = second->takesBack = false;
    BackKey();
    EXPECT_EQ(calls, (std::vector<std::string>{"PopupB", "PopupA", "ScreenA"}));

    calls.clear();
    Step();
    EXPECT_TRUE(calls.empty()) << "no key, no call";
}

TEST_F(UIManagerTest, BackKeyThatNobodyTakesChangesNothing) {
    auto* screen = Add<ScreenA>("screen");
    Add<PopupA>("popup");
    manager->OnInit();
    manager->ShowScreen<ScreenA>();
    calls.clear();
    BackKey();
    EXPECT_EQ(calls, (std::vector<std::string>{"PopupA", "ScreenA"}));
    EXPECT_TRUE(screen->isShowing);
    EXPECT_EQ(screen->cvGroup->alpha(), 1.0f);
}

TEST_F(UIManagerTest, ADuplicateScreenIsLoggedInitialisedAndNeverShown) {
    auto* first = Add<ScreenA>("first");
    auto* second = Add<ScreenA>("second");
    // Made visible on purpose, so that the alpha of 0 after OnInit proves the duplicate was
    // initialised.
    second->cvGroup->SetAlpha(1.0f);
    manager->OnInit();
    EXPECT_NE(Logged().find("Invalid screen name ScreenA (second)"), std::string::npos) << Logged();
    EXPECT_EQ(second->cvGroup->alpha(), 0.0f) << "initialised like the others";
    // The first screen added keeps the name; the duplicate cannot be reached by type.
    EXPECT_EQ(manager->ShowScreen<ScreenA>(), first);
    EXPECT_EQ(second->shows, 0);
}

TEST_F(UIManagerTest, MissingElementsGiveNothingAndOnlyAMissingScreenShowIsLogged) {
    Add<ScreenA>("screen");
    manager->OnInit();
    EXPECT_EQ(manager->HideScreen<ScreenMissing>(), nullptr);
    EXPECT_EQ(manager->ShowPopup<PopupB>(), nullptr);
    EXPECT_EQ(manager->HidePopup<PopupB>(), nullptr);
    // Has to come before the ShowScreen below, whose own log line contains this text.
    EXPECT_EQ(Logged().find("Invalid screen"), std::string::npos);
    EXPECT_EQ(manager->ShowScreen<ScreenMissing>(), nullptr);
    EXPECT_NE(Logged().find("Invalid screen ScreenMissing"), std::string::npos);
}

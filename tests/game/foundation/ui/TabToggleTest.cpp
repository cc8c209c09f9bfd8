/*
 * Builds two tab pages whose toggles share one group, and checks that switching a toggle on shows
 * its page and, through the group, hides the page shown before.
 */
#include "../utility/FoundationWorld.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ToggleGroup.h"
#include "game/foundation/TabToggle.h"

using TabToggleTest = FoundationWorld;

TEST_F(TabToggleTest, ChoosingATabShowsItAndHidesTheOneBefore) {
    rt::GameObject* panel = rt::GameObject::Create("panel");
    auto* group = panel->AddComponent<rt::ToggleGroup>();
    struct Pair {
        TabToggle* toggle;
        TabBase* tab;
    };
    std::vector<Pair> pairs;
    for (const char* name : {"hats", "sets"}) {
        rt::GameObject* page = rt::GameObject::Create(name, &panel->transform());
        auto* tab = page->AddComponent<TabBase>();
        tab->groupTab = page->AddComponent<rt::CanvasGroup>();
        auto* toggle = page->AddComponent<TabToggle>();
        toggle->togTab = page->AddComponent<rt::Toggle>();
        toggle->togTab->SetGroup(group);
        toggle->SetTab(tab);
        tab->OnInit();
        toggle->OnInit();
        // Both pages start hidden, so an alpha of 1 later on can only come from the toggle.
        tab->OnHideTab();
        pairs.push_back({toggle, tab});
    }

    pairs[0].toggle->SetToggle(true);
    EXPECT_EQ(pairs[0].tab->groupTab->alpha(), 1.0f);
    pairs[1].toggle->SetToggle(true);
    EXPECT_EQ(pairs[1].tab->groupTab->alpha(), 1.0f);
    EXPECT_EQ(pairs[0].tab->groupTab->alpha(), 0.0f);
    // An invisible page that still blocked raycasts would swallow taps meant for the visible one.
    EXPECT_FALSE(pairs[0].tab->groupTab->blocksRaycasts());
}

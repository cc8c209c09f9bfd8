/*
 * Clicks through three toggles in one group and compares the events they raise, in order, with the
 * toggles' state. Every toggle writes its index and new state to a shared list, so one comparison
 * covers both which toggles changed and when.
 */
#include "UiFixture.h"

#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <string>
#include <vector>

using namespace rt;

// Members are built in this order: the group needs the canvas, and the constructor then needs
// both.
struct ToggleTest : UiFixture {
    Canvas* canvas = MakeCanvas();
    ToggleGroup* group = canvas->gameObject().AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<UiImage*> checks;
    std::vector<std::string> heard;

    ToggleTest() {
        for (int i = 0; i < 3; ++i) {
            auto* toggle = Make<Toggle>("toggle", canvas->transform(), {200.0f + 300.0f * i, 960}, {200, 200});
            auto* check = Make("check", toggle->transform(), {100, 100}, {80, 80});
            // The check mark lies over the middle of the toggle, just where Click taps, and must
            // let the tap through.
            check->SetRaycastTarget(false);
            toggle->SetGraphic(check);
            toggle->SetGroup(group);
            toggle->onValueChanged().AddListener(
                [this, i](bool on) { heard.push_back(std::to_string(i) + (on ? " on" : " off")); });
            toggles.push_back(toggle);
            checks.push_back(check);
        }
    }
    void Click(int i) { Tap({200.0f + 300.0f * i, 960}); }
};

TEST_F(ToggleTest, TurningOneOnTurnsTheOthersOff) {
    Click(0);
    Click(2);
    // The old toggle is reported off before the new one is reported on.
    EXPECT_EQ(heard, (std::vector<std::string>{"0 on", "0 off", "2 on"}));
    EXPECT_EQ(group->ActiveToggle(), toggles[2]);
    EXPECT_FALSE(checks[0]->enabled());
    EXPECT_TRUE(checks[2]->enabled());
}

TEST_F(ToggleTest, TheLastOneOnStaysOnUnlessTheGroupAllowsSwitchingOff) {
    Click(1);
    // Forgets the first click's event, so that an empty list below means no change.
    heard.clear();
    Click(1);
    // The rule holds for code as well as for clicks.
    toggles[1]->SetIsOn(false);
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_TRUE(heard.empty()) << "no change, no event";

    group->SetAllowSwitchOff(true);
    Click(1);
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(heard, (std::vector<std::string>{"1 off"}));
}

TEST_F(ToggleTest, AToggleOnOutsideAGroupFlipsAndQuietSetsRaiseNothing) {
    // Outside the group the rule about the last one on no longer applies, so the click can turn it
    // off.
    toggles[0]->SetGroup(nullptr);
    toggles[0]->SetIsOnWithoutNotify(true);
    Click(0);
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_EQ(heard, (std::vector<std::string>{"0 off"}));
    EXPECT_EQ(group->count(), 2u);
}

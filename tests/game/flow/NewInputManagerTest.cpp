/*
 * Feeds pointer and focus events into an app and checks which touch calls reach the handler, and
 * in what order. A test queues input, steps the app so that the manager reads it, and then takes
 * the recorded calls, so an expectation covers just the steps since the last take.
 */
#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "game/flow/NewInputManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Recorder : ITouchHandler {
    std::vector<std::string> calls;
    void OnTouchDown() override { calls.push_back("down"); }
    void OnTouchUpdate(float value) override { calls.push_back("update " + std::to_string(value)); }
    void OnTouchUp() override { calls.push_back("up"); }
};

struct NewInputManagerTest : ::testing::Test {
    rt::App app;
    NewInputManager* input = rt::GameObject::Create("Input")->AddComponent<NewInputManager>();
    Recorder handler;
    void SetUp() override { input->AddTouchHandler(&handler); }
    // Empties the list as it returns it; otherwise calls from earlier steps would turn up in the
    // next comparison.
    std::vector<std::string> Take() { return std::exchange(handler.calls, {}); }
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(NewInputManagerTest, PressHoldDragAndRelease) {
    rt::Input::PointerDown({200, 500});
    app.Step();
    EXPECT_EQ(Take(), (Calls{"down", "update 0.000000"}));

    app.Step();  // held still: an update of 0 every frame
    EXPECT_EQ(Take(), (Calls{"update 0.000000"}));

    rt::Input::PointerMove({300, 500});  // 100 px with factor 50
    app.Step();
    EXPECT_EQ(Take(), (Calls{"update 2.000000"}));

    rt::Input::PointerUp({300, 500});
    app.Step();
    EXPECT_EQ(Take(), (Calls{"up"}));
    app.Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(NewInputManagerTest, FocusLossWhileHeldLiftsTheFinger) {
    rt::Input::PointerDown({100, 100});
    app.Step();
    Take();
    // No PointerUp is sent: losing focus alone ends the touch, and regaining it does not start a
    // new one.
    rt::Input::Push({rt::InputEvent::Type::FocusLost});
    app.Step();
    EXPECT_EQ(Take(), (Calls{"up"}));
    rt::Input::Push({rt::InputEvent::Type::FocusGained});
    app.Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(NewInputManagerTest, WithoutHandlerThePointerIsTrackedButNothingSent) {
    // Passing null still detaches the handler. The last expectation proves it, since a "down"
    // recorded earlier would show up there.
    input->RemoveTouchHandler(nullptr);
    rt::Input::PointerDown({100, 100});
    app.Step();
    rt::Input::PointerMove({150, 100});
    app.Step();
    // deltaX is in raw pixels, 150 - 100 = 50, before the factor is applied.
    EXPECT_FLOAT_EQ(input->deltaX, 50.0f);
    // A handler attached mid-drag gets updates without a touch down.
    input->AddTouchHandler(&handler);
    app.Step();
    EXPECT_EQ(Take(), (Calls{"update 0.000000"}));
}

/*
 * Checks that an event stays sound when its listeners add and remove listeners, themselves
 * included, in the middle of a raise.
 */
#include "engine/core/Listeners.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using rt::ListenerId;
using rt::Listeners;

TEST(Listeners, ListenersMayAddAndRemoveListenersWhileItRaises) {
    Listeners<int> event;
    std::vector<std::string> heard;
    // Captured by reference, because the first listener is added before this id is known.
    ListenerId second = 0;
    event.AddListener([&](int v) {
        heard.push_back("first " + std::to_string(v));
        event.RemoveListener(second);  // skipped in this very raise
        for (int i = 0; i < 64; ++i) event.AddListener([&](int) { heard.push_back("late"); });  // storage grows mid-call
        heard.push_back("first still alive");
    });
    second = event.AddListener([&](int) { heard.push_back("second"); });

    event.Invoke(1);
    // None of the 64 added listeners is heard either: they do not join the raise that added them.
    EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "first still alive"}));

    heard.clear();
    event.RemoveAllListeners();
    EXPECT_EQ(event.Count(), 0u);
    event.Invoke(2);
    EXPECT_TRUE(heard.empty());
}

TEST(Listeners, AListenerThatRemovesItselfLivesOnUntilItReturns) {
    Listeners<> event;
    auto captured = std::make_shared<int>(7);
    ListenerId id = 0;
    long holdersWhileRunning = 0;
    id = event.AddListener([&event, &id, &holdersWhileRunning, captured] {
        event.RemoveListener(id);
        holdersWhileRunning = captured.use_count();  // its own captures are still there
    });
    event.Invoke();
    // The two holders are the test's own pointer and the copy in the running listener. Removal
    // must not free that copy before the call returns.
    EXPECT_EQ(holdersWhileRunning, 2);
    EXPECT_EQ(captured.use_count(), 1) << "the listener is gone once the raise is over";
}

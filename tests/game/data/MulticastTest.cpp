/*
 * Checks that a listener can change the list of listeners during the raise that is calling it.
 */
#include "game/data/Multicast.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Multicast, ListenersMayAddAndRemoveListenersWhileItRaises) {
    Multicast<int> event;
    std::vector<std::string> heard;
    // Captured by reference and filled in after the first listener is added, so the removal sees
    // the real id.
    Multicast<int>::Id second = 0;
    event.Add([&](int v) {
        heard.push_back("first " + std::to_string(v));
        event.Remove(second);  // skipped in this very raise
        for (int i = 0; i < 64; ++i) event.Add([&](int) { heard.push_back("late"); });  // storage grows mid-call
        heard.push_back("first still alive");
    });
    second = event.Add([&](int) { heard.push_back("second"); });

    event.Invoke(1);
    // None of the 64 late listeners runs in the raise that added them.
    EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "first still alive"}));

    heard.clear();
    event.Clear();
    EXPECT_FALSE(event.HasListeners());
    event.Invoke(2);
    EXPECT_TRUE(heard.empty());
}

/*
 * Checks three small pieces that need no running game: a read-only view over a map, the layer and
 * tag lists, and the test for a usable network interface. The view wraps a local map, so a change
 * to that map shows through it. The layer list is compared with the engine's own table, and the
 * network check runs on a hand-linked list of interfaces, so the machine's real network plays no
 * part.
 */
#include "engine/physics/PhysicsLayers.h"
#include "engine/platform/Connectivity.h"
#include "game/foundation/Layers.h"
#include "game/foundation/ReadOnlyDictionary.h"
#include "game/foundation/Tags.h"

#include <gtest/gtest.h>

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <map>
#include <string>

TEST(ReadOnlyDictionaryTest, WritesFailAndLeaveTheDictionaryAlone) {
    std::map<std::string, int> prices{{"hat", 100}};
    ReadOnlyDictionary<std::string, int, std::map<std::string, int>> view(prices);
    // Passes only if the write throws NotSupportedException with this text. A write that returns
    // is reported as a failure, and another exception type escapes and fails the test.
    auto expectReadOnly = [](auto&& write) {
        try {
            write();
            ADD_FAILURE() << "write went through";
        } catch (const NotSupportedException& e) {
            EXPECT_STREQ(e.what(), "This dictionary is read-only");
        }
    };
    expectReadOnly([&] { view.Add("set", 5); });
    expectReadOnly([&] { view.Set("hat", 1); });
    expectReadOnly([&] { view.Remove("hat"); });
    expectReadOnly([&] { view.Clear(); });
    EXPECT_EQ(prices, (std::map<std::string, int>{{"hat", 100}}));

    // Reads see the wrapped dictionary as it is now.
    prices["set"] = 250;
    EXPECT_TRUE(view.IsReadOnly());
    EXPECT_EQ(view.Count(), 2u);
    EXPECT_EQ(view["set"], 250);
    int price = 0;
    EXPECT_TRUE(view.TryGetValue("hat", price));
    EXPECT_EQ(price, 100);
    EXPECT_FALSE(view.ContainsKey("chest"));
    EXPECT_TRUE(view.Contains({"set", 250}));
    // The order is fixed because std::map keeps its keys sorted.
    EXPECT_EQ(view.Keys(), (std::vector<std::string>{"hat", "set"}));
    EXPECT_THROW(view["chest"], std::out_of_range);
}

TEST(LayersTest, EveryLayerIsFoundByNameInTheProjectTable) {
    const rt::PhysicsLayers table;
    // Stops the test on a wrong size, since the fixed index and back() below need the entries to
    // exist.
    ASSERT_EQ(Layers::List.size(), 18u);
    EXPECT_EQ(Layers::List[2].Name(), "Ignore Raycast");
    EXPECT_EQ(Layers::List.back().Name(), "Obstacle24");
    for (const Layer& layer : Layers::List) {
        // Equality alone would also hold if both lookups gave the same negative answer; a negative
        // index would make the shift below undefined as well.
        EXPECT_GE(layer.Get(), 0) << layer.Name();
        EXPECT_EQ(layer.Get(), table.NameToLayer(layer.Name()));
        EXPECT_EQ(layer.Mask(), rt::PhysicsLayers::Mask{1} << layer.Get());
    }
    EXPECT_EQ(Tags::List.size(), 21u);
    EXPECT_EQ(Tags::List[12], "Food");
    EXPECT_EQ(Tags::MergeLine, "MergeLine");
}

TEST(InternetConnectionTest, OnlyARunningNonLoopbackInterfaceWithAnAddressCounts) {
    sockaddr_in ipv4{};
    ipv4.sin_family = AF_INET;
    sockaddr_in other{};
    // A link-level address rather than an IP one; the family field is what sets it apart from
    // ipv4.
    other.sin_family = AF_PACKET;
    // Returns an entry with a null ifa_next, to be linked by hand. The entries are locals, so this
    // list must never go to freeifaddrs.
    auto entry = [](const char* name, unsigned flags, sockaddr_in* address) {
        ifaddrs i{};
        i.ifa_name = const_cast<char*>(name);
        i.ifa_flags = flags;
        i.ifa_addr = reinterpret_cast<sockaddr*>(address);
        return i;
    };
    ifaddrs loopback = entry("lo", IFF_UP | IFF_RUNNING | IFF_LOOPBACK, &ipv4);
    // Up but not running, which is not enough even with an IPv4 address.
    ifaddrs down = entry("eth0", IFF_UP, &ipv4);
    ifaddrs noAddress = entry("wlan0", IFF_UP | IFF_RUNNING, nullptr);
    ifaddrs linkOnly = entry("wlan0", IFF_UP | IFF_RUNNING, &other);
    loopback.ifa_next = &down;
    down.ifa_next = &noAddress;
    noAddress.ifa_next = &linkOnly;
    EXPECT_FALSE(rt::Connectivity::AnyInterfaceUp(&loopback));

    ifaddrs mobile = entry("rmnet0", IFF_UP | IFF_RUNNING, &ipv4);
    // Joined at the tail, so the search has to pass four rejected entries before it finds the good
    // one.
    linkOnly.ifa_next = &mobile;
    EXPECT_TRUE(rt::Connectivity::AnyInterfaceUp(&loopback));
    // A null head is an empty list and counts as no connection.
    EXPECT_FALSE(rt::Connectivity::AnyInterfaceUp(nullptr));
}

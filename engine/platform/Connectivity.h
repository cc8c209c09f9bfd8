#pragma once

struct ifaddrs;

namespace rt {

// Whether the device could reach the internet. On the desktop: some network
// interface other than the loopback one is up and has an address. In a
// browser: the browser's own online flag. Neither says whether a server
// answers.
class Connectivity {
public:
    static bool PossiblyOnline();
    // The desktop's test, over a list as getifaddrs returns it.
    static bool AnyInterfaceUp(const ifaddrs* interfaces);
};

}  // namespace rt

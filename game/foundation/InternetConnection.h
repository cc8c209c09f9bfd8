#pragma once

struct ifaddrs;

// Whether the device could reach the internet: some network interface
// other than the loopback one is up and has an address. It says nothing
// about whether a server answers.
class InternetConnection {
public:
    static bool InternetPossiblyAvailable();
    // The test behind it, over a list as getifaddrs returns it.
    static bool AnyInterfaceUp(const ifaddrs* interfaces);
};

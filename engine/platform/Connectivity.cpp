/*
 * Judges connectivity from the system's interface list alone, without sending anything; a list
 * that cannot be read counts as offline.
 */
#include "engine/platform/Connectivity.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace rt {

bool Connectivity::PossiblyOnline() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return false;
    const bool available = AnyInterfaceUp(interfaces);
    freeifaddrs(interfaces);
    return available;
}

bool Connectivity::AnyInterfaceUp(const ifaddrs* interfaces) {
    for (const ifaddrs* i = interfaces; i; i = i->ifa_next) {
        // getifaddrs may leave an entry's address null, so it is checked before the family is
        // read.
        if (!i->ifa_addr) continue;
        const int family = i->ifa_addr->sa_family;
        const bool up = (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING);
        if (up && !(i->ifa_flags & IFF_LOOPBACK) && (family == AF_INET || family == AF_INET6)) return true;
    }
    return false;
}

}  // namespace rt

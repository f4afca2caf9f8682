/*
 * Lists the network adapters other than loopback by name, each with its first IPv4 address if it
 * has one. The system gives a row per address, and rows are merged by name: three rows for eth0,
 * one link-level and two IPv4, become one adapter with the first of the two IPv4 addresses.
 */
#include "platform/net_adapters.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/posix/system_error.h"

namespace zelv::platform {

Result<std::vector<Adapter>> list_adapters() {
    ifaddrs* raw = nullptr;
    if (getifaddrs(&raw) != 0) return errno_error(errno, "getifaddrs");
    const std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> list(raw, freeifaddrs);

    // One entry per address: an adapter comes once, where its name first appears.
    std::vector<Adapter> adapters;
    for (const ifaddrs* ifa = raw; ifa; ifa = ifa->ifa_next) {
        if (!ifa->ifa_name || (ifa->ifa_flags & IFF_LOOPBACK)) continue;
        auto it = std::find_if(adapters.begin(), adapters.end(),
                               [ifa](const Adapter& a) { return a.name == ifa->ifa_name; });
        if (it == adapters.end()) it = adapters.insert(adapters.end(), Adapter{ifa->ifa_name, {}, std::nullopt});
        // ifa_addr is null for a row without an address; its adapter is listed all the same.
        if (!it->ipv4 && ifa->ifa_addr && ifa->ifa_addr->sa_family == AF_INET) {
            sockaddr_in sin;
            std::memcpy(&sin, ifa->ifa_addr, sizeof sin);
            Ipv4 address;
            std::memcpy(address.data(), &sin.sin_addr.s_addr, 4);  // network order is reading order
            it->ipv4 = address;
        }
    }
    return adapters;
}

}  // namespace zelv::platform

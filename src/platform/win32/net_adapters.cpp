/*
 * Lists the network adapters apart from loopback, with their names and at most one IPv4 address.
 * The system fills one buffer with linked records that point into it, so the buffer must outlive
 * the walk and the results are copied out.
 */
#include "platform/net_adapters.h"

// winsock2.h must come before windows.h.
#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>

#include <cstring>

#include "core/utf16.h"

namespace zelv::platform {

Result<std::vector<Adapter>> list_adapters() {
    // Zeroed and 8-byte aligned, as the records inside need.
    std::vector<std::uint64_t> buf(32768 / sizeof(std::uint64_t), 0);
    ULONG size = 32768;
    constexpr ULONG FLAGS = GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_INCLUDE_GATEWAYS;
    for (;;) {
        const ULONG result =
            GetAdaptersAddresses(AF_UNSPEC, FLAGS, nullptr, reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buf.data()), &size);
        if (result == ERROR_BUFFER_OVERFLOW) {
            // Adapters may come between two calls: grow to what it asks each time.
            buf.assign(size / sizeof(std::uint64_t) + 1, 0);
            // Tells the next call the real, rounded-up size: a request for 40001 bytes gives 5001
            // words, so 40008.
            size = static_cast<ULONG>(buf.size() * sizeof(std::uint64_t));
            continue;
        }
        if (result != NO_ERROR) return Error::message("GetAdaptersAddresses: error " + std::to_string(result));
        break;
    }

    std::vector<Adapter> adapters;
    for (auto* a = reinterpret_cast<const IP_ADAPTER_ADDRESSES*>(buf.data()); a; a = a->Next) {
        if (a->IfType == IF_TYPE_SOFTWARE_LOOPBACK) continue;
        Adapter adapter{wide_to_string(a->FriendlyName), wide_to_string(a->Description), std::nullopt};
        for (auto* u = a->FirstUnicastAddress; u; u = u->Next) {
            const SOCKADDR* sa = u->Address.lpSockaddr;
            // AF_UNSPEC lets IPv6 addresses into the list too; they are passed over here.
            if (!sa || sa->sa_family != AF_INET) continue;
            sockaddr_in sin;
            std::memcpy(&sin, sa, sizeof sin);
            Ipv4 address;
            std::memcpy(address.data(), &sin.sin_addr, 4);  // network order is reading order
            adapter.ipv4 = address;
            // The first IPv4 address wins; later ones on the same adapter are ignored.
            break;
        }
        // An adapter without an IPv4 address is still listed, its ipv4 left empty.
        adapters.push_back(std::move(adapter));
    }
    return adapters;
}

}  // namespace zelv::platform

/*
 * Checks the search for other VPNs that carry the computer's traffic. detect_other_vpns gets three
 * sources: the adapters, the interfaces of the default routes, and the answer of the WARP client.
 * It matches routes to adapters by address or by name, turns tunnel adapters into product names in
 * route order, and adds WARP at the end. FakeSystem supplies these sources from fields and text
 * tables, so the tests also pass through the real route_print_interfaces.
 */
#include "backend/vpn_detect.h"

#include <gtest/gtest.h>

#include "vpn_fixtures.h"

namespace zelv {
namespace {

using Names = std::vector<std::string>;

// The adapters below have different addresses unless a test needs a clash, because the address is
// what links a route line to its adapter.
const Adapter ETHERNET{"Ethernet", "Intel(R) Ethernet Connection I219-V", Ipv4{192, 168, 1, 23}};
const Adapter NORDLYNX{"NordLynx", "NordLynx Tunnel", Ipv4{10, 8, 0, 2}};
const Adapter NORDLYNX_2{"NordLynx 2", "NordLynx Tunnel #2", Ipv4{10, 8, 1, 2}};
const Adapter NORD_ROUTED{"NordLynx", "NordLynx Tunnel", Ipv4{10, 5, 0, 2}};  // as in ROUTE_PRINT_WITH_VPN
const Adapter TAP{"Ethernet 3", "TAP-Windows Adapter V9", Ipv4{10, 9, 0, 2}};
const Adapter WINTUN{"Local Area Connection", "Wintun Userspace Tunnel", Ipv4{10, 7, 0, 2}};
const Adapter ZELVANE{"Zelvane", "Zelvane Tunnel", Ipv4{10, 77, 0, 2}};
const Adapter TAILSCALE{"Tailscale", "Tailscale Tunnel", Ipv4{100, 64, 0, 1}};
const Adapter WARP_ADAPTER{"CloudflareWARP", "Cloudflare WARP Interface Tunnel", Ipv4{172, 16, 0, 2}};
const Adapter NO_ADDRESS{"wg1", "", std::nullopt};
// Shares its address with ETHERNET. If the search took this one, its name would make it "Another
// VPN", so an empty result proves that the first match won.
const Adapter TUNNEL_ON_ETHERNET_ADDRESS{"wg9", "", Ipv4{192, 168, 1, 23}};

std::string route_through(const Adapter& a) {
    const auto& ip = *a.ipv4;
    const std::string addr = std::to_string(ip[0]) + "." + std::to_string(ip[1]) + "." + std::to_string(ip[2]) +
                             "." + std::to_string(ip[3]);
    return "          0.0.0.0          0.0.0.0        10.1.0.1  " + addr + "     25\r\n";
}

std::string split_routes_through(const std::string& addr) {
    return "0.0.0.0 128.0.0.0 On-link " + addr + " 5\r\n128.0.0.0 128.0.0.0 On-link " + addr + " 5\r\n";
}

Result<std::string> warp_says(const char* state) { return std::string("Status update: ") + state + "\n"; }

// A system as the search sees it; counts the route tool's runs.
struct FakeSystem {
    Result<std::vector<Adapter>> adapters = std::vector<Adapter>{};
    Result<std::string> route_print = std::string();
    // Empty means that WARP gave no answer at all. Otherwise it holds the client's output or the
    // error from running it.
    std::optional<Result<std::string>> warp;
    int route_runs = 0;

    // The sources point back to this object, so it must stay alive while they are in use.
    VpnSources sources() {
        VpnSources s;
        s.list_adapters = [this] { return adapters; };
        // The return type is spelled out because the two returns have different types, from which
        // the compiler could not deduce one.
        s.default_routes = [this]() -> Result<std::vector<RouteInterface>> {
            // Counted before the check for an error, so that a failing run counts as well.
            ++route_runs;
            if (!route_print) return route_print.error();
            return route_print_interfaces(*route_print);
        };
        s.warp_status = [this] { return warp; };
        return s;
    }
};

// The order of found matters: adapters follow the route lines rather than the adapter list, and
// WARP comes after them.
TEST(DetectOtherVpns, NamesTunnelAdaptersOnDefaultRoutesThenWarp) {
    struct Case {
        const char* why;
        std::vector<Adapter> adapters;
        std::string routes;
        std::optional<Result<std::string>> warp;
        Names found;
    };
    // Repeats are dropped per adapter, not per product. TAP on two split routes gives one
    // "OpenVPN", while two NordLynx adapters give "NordVPN" twice. WARP is different: its client's
    // answer adds nothing when an adapter has already given that name.
    const Case cases[] = {
        {"no tunnel by name or word, but the description names a product", {ETHERNET, NORDLYNX},
         route_through(ETHERNET) + route_through(NORDLYNX), std::nullopt, {"NordVPN"}},
        {"split default routes name an adapter once", {ETHERNET, TAP}, split_routes_through("10.9.0.2"),
         std::nullopt, {"OpenVPN"}},
        {"a plain Ethernet adapter is no VPN", {ETHERNET}, route_through(ETHERNET), std::nullopt, {}},
        {"a tunnel that no keyword names", {WINTUN}, route_through(WINTUN), std::nullopt, {"Another VPN"}},
        {"the service's own adapter is left out", {ZELVANE, NORDLYNX},
         route_through(ZELVANE) + route_through(NORDLYNX), std::nullopt, {"NordVPN"}},
        {"results in route order", {NORDLYNX, TAILSCALE}, route_through(TAILSCALE) + route_through(NORDLYNX),
         std::nullopt, {"Tailscale", "NordVPN"}},
        {"two adapters of one product", {NORDLYNX, NORDLYNX_2}, route_through(NORDLYNX) + route_through(NORDLYNX_2),
         std::nullopt, {"NordVPN", "NordVPN"}},
        {"the first adapter with the address is taken", {ETHERNET, TUNNEL_ON_ETHERNET_ADDRESS},
         route_through(ETHERNET), std::nullopt, {}},
        {"an adapter without an address carries no route", {NO_ADDRESS, ETHERNET}, route_through(ETHERNET),
         std::nullopt, {}},
        {"the realistic table", {ETHERNET, NORD_ROUTED}, windows_lines(ROUTE_PRINT_WITH_VPN), std::nullopt,
         {"NordVPN"}},
        {"a full tunnel on German Windows", {ETHERNET, NORD_ROUTED}, windows_lines(ROUTE_PRINT_GERMAN_FULL_TUNNEL),
         std::nullopt, {"NordVPN"}},
        {"WARP alone", {ETHERNET}, route_through(ETHERNET), warp_says("Connected"), {"Cloudflare WARP"}},
        {"WARP comes last", {NORDLYNX}, route_through(NORDLYNX), warp_says("Connected"),
         {"NordVPN", "Cloudflare WARP"}},
        {"WARP once when its adapter named it", {WARP_ADAPTER}, route_through(WARP_ADAPTER), warp_says("Connected"),
         {"Cloudflare WARP"}},
        {"WARP disconnected", {ETHERNET}, route_through(ETHERNET), warp_says("Disconnected"), {}},
        {"a failing WARP client counts as not connected", {ETHERNET}, "", Error::message("warp-cli status: boom"),
         {}},
    };
    for (const auto& c : cases) {
        FakeSystem system;
        system.adapters = c.adapters;
        system.route_print = c.routes;
        system.warp = c.warp;
        EXPECT_EQ(detect_other_vpns(system.sources()), c.found) << c.why;
    }
}

// An error in one source must not hide what the others find, so WARP is still reported when the
// adapters cannot be listed.
TEST(DetectOtherVpns, FailedSourcesCountAsFindingNothing) {
    FakeSystem failing_adapters;
    failing_adapters.adapters = Error::message("GetAdaptersAddresses: error 87");
    failing_adapters.route_print = route_through(NORDLYNX);
    failing_adapters.warp = warp_says("Connected");
    EXPECT_EQ(detect_other_vpns(failing_adapters.sources()), Names{"Cloudflare WARP"});
    EXPECT_EQ(failing_adapters.route_runs, 0);  // with no adapters no route line can count

    FakeSystem failing_routes;
    failing_routes.adapters = std::vector<Adapter>{NORDLYNX};
    failing_routes.route_print = Error::message("route print -4: The system cannot find the file specified.");
    EXPECT_EQ(detect_other_vpns(failing_routes.sources()), Names{});
    // The tool was tried once, and its error gives an empty list rather than a failure.
    EXPECT_EQ(failing_routes.route_runs, 1);
}

// The kernel's table gives interface names instead of addresses, so the match runs over the
// adapter's name. The table lists wg0 on two split routes, yet it is reported once, and eth0 is
// not reported.
TEST(DetectOtherVpns, FindsAdaptersByNameInTheKernelTable) {
    VpnSources sources;
    sources.list_adapters = [] {
        return Result<std::vector<Adapter>>(std::vector<Adapter>{{"eth0", "", Ipv4{192, 168, 1, 2}},
                                                                  {"wg0", "", Ipv4{10, 0, 0, 2}}});
    };
    sources.default_routes = [] { return Result(kernel_route_interfaces(KERNEL_ROUTES_WITH_VPN)); };
    sources.warp_status = [] { return std::optional<Result<std::string>>(); };
    // No product keyword fits "wg0" and its description is empty, so the general name is used.
    EXPECT_EQ(detect_other_vpns(sources), Names{"Another VPN"});
}

}  // namespace
}  // namespace zelv

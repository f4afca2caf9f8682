/*
 * Names the other VPNs that are active by joining two sources: adapters that carry a default
 * route, and the WARP client's own status. Each route is matched to an adapter, kept if it looks
 * like a tunnel, then turned into a product name. The sources are plain functions, and one that
 * fails adds nothing while the other still counts.
 */
#include "backend/vpn_detect.h"

#include <algorithm>

#include "backend/vpn_match.h"
#include "platform/route_table.h"
#include "platform/warp_client.h"

namespace zelv {

namespace {

// The route's form picks the comparison: an address against the adapter's ipv4, otherwise an exact
// name. The pointer returned points into `adapters`, which must outlive it unchanged.
const Adapter* find_adapter(const std::vector<Adapter>& adapters, const RouteInterface& via) {
    const auto it = std::find_if(adapters.begin(), adapters.end(), [&via](const Adapter& a) {
        if (const auto* address = std::get_if<Ipv4>(&via)) return a.ipv4 == *address;
        return a.name == std::get<std::string>(via);
    });
    return it == adapters.end() ? nullptr : &*it;
}

// The tunnel-like adapters that carry a default route, each name once, in route order.
std::vector<const Adapter*> route_adapters(const VpnSources& sources, const std::vector<Adapter>& adapters) {
    std::vector<const Adapter*> found;
    if (adapters.empty()) return found;  // no line can count: spare the route tool
    const auto routes = sources.default_routes();
    if (!routes) return found;
    for (const auto& via : *routes) {
        const Adapter* adapter = find_adapter(adapters, via);
        if (!adapter) continue;
        // The product test catches what the tunnel words miss: "Ethernet 3" described as "Fortinet
        // SSL Adapter" holds no tunnel word, but its keyword names a product.
        if (!is_tunnel_adapter(adapter->name, adapter->description) && !vpn_product(adapter->description)) continue;
        // A split default is two routes through one adapter, which would otherwise be reported
        // twice.
        const bool named = std::any_of(found.begin(), found.end(),
                                       [adapter](const Adapter* seen) { return seen->name == adapter->name; });
        if (!named) found.push_back(adapter);
    }
    return found;
}

bool is_own_adapter(std::string_view name) {
    return name.substr(0, 4) == "zelv" || name.substr(0, 7) == "Zelvane";
}

bool warp_is_connected(const VpnSources& sources) {
    const auto status = sources.warp_status();
    // Three steps in order: the client is installed, its status could be read, and the text says
    // it is on.
    return status && *status && warp_connected(**status);
}

}  // namespace

std::vector<std::string> detect_other_vpns(const VpnSources& sources) {
    auto listed = sources.list_adapters();
    // Kept in a local because route_adapters returns pointers into it that the loop below follows.
    const std::vector<Adapter> adapters = listed ? std::move(*listed) : std::vector<Adapter>{};

    std::vector<std::string> found;
    for (const Adapter* adapter : route_adapters(sources, adapters)) {
        // Skipped here since the tunnel test accepts our own adapter too: "zelv" is among its
        // prefixes.
        if (is_own_adapter(adapter->name)) continue;
        auto product = vpn_product(adapter->name);
        if (!product) product = vpn_product(adapter->description);
        found.push_back(product ? std::move(*product) : std::string(ANOTHER_VPN));
    }
    if (warp_is_connected(sources) && std::find(found.begin(), found.end(), CLOUDFLARE_WARP) == found.end()) {
        found.emplace_back(CLOUDFLARE_WARP);
    }
    return found;
}

VpnSources system_vpn_sources(Millis program_limit) {
    VpnSources sources;
    sources.list_adapters = [] { return platform::list_adapters(); };
    sources.default_routes = [program_limit]() -> Result<std::vector<RouteInterface>> {
        auto table = platform::read_route_table(program_limit);
        if (!table) return std::move(table).error();
        // The two tables differ in columns and in how they identify an interface, so the form that
        // came back decides the reader.
        if (table->form == platform::RouteTableForm::route_print) return route_print_interfaces(table->text);
        return kernel_route_interfaces(table->text);
    };
    sources.warp_status = [program_limit] { return platform::warp_status(program_limit); };
    return sources;
}

}  // namespace zelv

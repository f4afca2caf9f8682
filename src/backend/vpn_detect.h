#pragma once
// The local search for other VPN software: the adapters that carry a default route and look
// like tunnels, and a connected Cloudflare WARP client.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backend/vpn_evidence.h"
#include "core/clock.h"
#include "core/result.h"
#include "platform/net_adapters.h"

namespace zelv {

// Outside programs that take longer are ended.
inline constexpr Millis OUTSIDE_PROGRAM_LIMIT = std::chrono::seconds(30);

// Where a search reads the system; a failed source counts as finding nothing.
struct VpnSources {
    std::function<Result<std::vector<Adapter>>()> list_adapters;
    std::function<Result<std::vector<RouteInterface>>()> default_routes;
    // The WARP client's status output; none when the client is not installed.
    std::function<std::optional<Result<std::string>>()> warp_status;
};

// The products found: one for each tunnel adapter that carries a default route, in the
// order of the routes (a product may come twice), then Cloudflare WARP when its client is
// connected and no adapter named it. The service's own adapter is left out.
std::vector<std::string> detect_other_vpns(const VpnSources& sources);

// The real system, with outside programs ended after `program_limit`.
VpnSources system_vpn_sources(Millis program_limit = OUTSIDE_PROGRAM_LIMIT);

}  // namespace zelv

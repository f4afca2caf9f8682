#pragma once
// "zelv-vpns": the window program's watch for other VPN software while the service is not
// ready (once it is, the service reports them itself).
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "backend/shared_state.h"
#include "backend/worker_threads.h"
#include "core/clock.h"

namespace zelv {

inline constexpr Millis VPN_WATCH_PERIOD = std::chrono::seconds(15);
inline constexpr std::string_view VPN_THREAD_NAME = "zelv-vpns";

struct VpnWatch {
    std::function<std::vector<std::string>()> detect;  // one search
    std::function<void(Millis)> wait;                   // the wait between passes
    Millis period = VPN_WATCH_PERIOD;
};

// The real search and the system's timer, every VPN_WATCH_PERIOD.
VpnWatch system_vpn_watch();

// One pass: while the service is not ready, search without the lock and store the list
// found; while it is ready, search nothing and keep the last list.
void vpn_watch_pass(SharedState& shared, const std::function<std::vector<std::string>()>& detect);

// The body of "zelv-vpns": a pass at once, then one after each wait; never returns.
[[noreturn]] void vpn_worker(SharedHandle shared, VpnWatch watch);

// Starts "zelv-vpns", not joined. The watch is optional: when no thread can be started the
// program goes on without it and nothing is reported. Returns whether it started. Only the
// window program watches, so its exit code is the one for a watch that throws.
bool start_vpn_watch(SharedHandle shared, VpnWatch watch = system_vpn_watch(),
                     const SpawnThread& spawn = system_threads(1).spawn);

}  // namespace zelv

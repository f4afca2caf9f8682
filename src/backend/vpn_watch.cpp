/*
 * Repeats the VPN search on a thread of its own and leaves each result in the shared state for
 * others to read.
 */
#include "backend/vpn_watch.h"

#include "backend/vpn_detect.h"
#include "platform/period_wait.h"

namespace zelv {

VpnWatch system_vpn_watch() {
    return VpnWatch{[] { return detect_other_vpns(system_vpn_sources()); }, platform::wait_period,
                    VPN_WATCH_PERIOD};
}

void vpn_watch_pass(SharedState& shared, const std::function<std::vector<std::string>()>& detect) {
    if (shared.service_state() == ServiceReach::ready) return;
    shared.set_local_vpns(detect());
}

void vpn_worker(SharedHandle shared, VpnWatch watch) {
    for (;;) {
        vpn_watch_pass(*shared, watch.detect);
        watch.wait(watch.period);
    }
}

bool start_vpn_watch(SharedHandle shared, VpnWatch watch, const SpawnThread& spawn) {
    // The closure holds its own share of the state, so the state outlives the caller's handle for
    // as long as the endless loop runs.
    return spawn(std::string(VPN_THREAD_NAME), [shared = std::move(shared), watch = std::move(watch)] {
               vpn_worker(shared, watch);
           }).ok();
}

}  // namespace zelv

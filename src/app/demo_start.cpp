/*
 * Builds the demo backend, empties the pairing details in its model for an unpaired start, then
 * applies at most one further state: no_service wins over paused, and paused over vpn.
 */
#include "app/demo_start.h"

namespace zelv {

std::unique_ptr<DemoBackend> make_window_demo(const Clock& clock, const DemoSwitches& switches) {
    auto demo = std::make_unique<DemoBackend>(clock);
    if (switches.welcome || switches.no_service) {
        Status& model = demo->model();
        model.server.clear();
        model.has_key = false;
        model.tunnel_addr.clear();
        model.tun.reset();
        demo->restart_disconnected();
    }
    if (switches.no_service) {
        demo->set_service_state(ServiceReach::needs_setup);
    } else if (switches.paused) {
        demo->pause_for_other_vpn();
    } else if (switches.vpn) {
        demo->add_other_vpn();
    }
    return demo;
}

}  // namespace zelv

#pragma once
// The window program's demo, shaped by its start-up switches.
#include <memory>

#include "app/demo_backend.h"

namespace zelv {

struct DemoSwitches {
    bool welcome = false;     // "--welcome": a fresh, unpaired service
    bool no_service = false;  // "--no-service": as --welcome, and the service is not installed
    bool paused = false;      // "--paused": another VPN broke the internet, the service is paused
    bool vpn = false;         // "--vpn": another VPN is on
};

std::unique_ptr<DemoBackend> make_window_demo(const Clock& clock, const DemoSwitches& switches);

}  // namespace zelv

#pragma once
// The demo tray's start states. Each empties the queued history, so the tray's first tick
// shows the state at once.
#include "app/demo_backend.h"
#include "tray/tray_switches.h"

namespace zelv {

// Disconnected.
void demo_state_off(DemoBackend& demo);
// Disconnected, then connecting (the model's own connect countdown is not started).
void demo_state_connecting(DemoBackend& demo);
// Paused by the service because another VPN broke the internet, with its notice.
void demo_state_problem(DemoBackend& demo);

void apply_demo_state(DemoBackend& demo, DemoState state);

}  // namespace zelv

/*
 * Puts the demo backend into a chosen start state through its own operations; connecting starts
 * from off and then overrides the model's state.
 */
#include "tray/demo_states.h"

namespace zelv {

void demo_state_off(DemoBackend& demo) { demo.restart_disconnected(); }

void demo_state_connecting(DemoBackend& demo) {
    demo_state_off(demo);
    demo.model().state = ConnState::connecting;
    // Queued after the state is set, not before.
    demo.queue_snapshot();
}

void demo_state_problem(DemoBackend& demo) { demo.pause_for_other_vpn(); }

void apply_demo_state(DemoBackend& demo, DemoState state) {
    switch (state) {
    case DemoState::plain: return;
    case DemoState::off: return demo_state_off(demo);
    case DemoState::problem: return demo_state_problem(demo);
    case DemoState::connecting: return demo_state_connecting(demo);
    }
}

}  // namespace zelv

#pragma once
// Trying again for a short while, for what another process holds only for a moment.
#include <functional>

#include "core/clock.h"

namespace zelv {

// How long to go on and how to wait in between: the steady clock and a real sleep in the
// programs, a test's own pair in tests.
struct Patience {
    Millis limit;  // a try that fails this long after the first one is the last
    Millis pause;  // between two tries, once the quick tries are spent
    const Clock& clock;
    std::function<void(Millis)> sleep;
    int quick_tries = 0;  // failed tries followed at once by the next one
};

// Calls `attempt` until it gives a value (anything that tests true), or gives up with the
// last try's answer once the limit has passed.
template <class Attempt>
auto keep_trying(const Patience& patience, Attempt attempt) -> decltype(attempt()) {
    const SteadyTime first = patience.clock.now();
    for (int tries = 1;; ++tries) {
        auto got = attempt();
        if (got || patience.clock.now() - first >= patience.limit) return got;
        if (tries > patience.quick_tries) patience.sleep(patience.pause);
    }
}

}  // namespace zelv

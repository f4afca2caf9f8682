#pragma once
// A worker's wait between two passes.
#include "core/clock.h"

namespace zelv::platform {

// Returns after `period` (on Windows through a high-resolution waitable timer, and a plain
// sleep where the timer cannot be had).
void wait_period(Millis period);

}  // namespace zelv::platform

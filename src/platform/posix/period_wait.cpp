/*
 * Puts the calling thread to sleep for at least the period.
 */
#include "platform/period_wait.h"

#include <thread>

namespace zelv::platform {

void wait_period(Millis period) { std::this_thread::sleep_for(period); }

}  // namespace zelv::platform

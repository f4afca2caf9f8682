// The production wiring, kept apart so that tests, which bring their own exchange, never
// link the real one.
#include "backend/exchange.h"
#include "backend/live_backend.h"
#include "platform/env.h"

namespace zelv {

std::unique_ptr<LiveBackend> start_live_backend(Millis period, int thread_failure_exit_code) {
    LiveSeams seams{
        PollSeams{[](const std::string& path, const ServiceCommand& command, SharedState& shared) {
                      service_round_trip(path, command, shared);
                  },
                  platform::get_env, system_threads(thread_failure_exit_code)},
        system_install(),
    };
    return start_live_backend(period, std::move(seams));
}

}  // namespace zelv

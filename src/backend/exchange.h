#pragma once
// One exchange with the service: open the pipe, write the request line, read one reply
// line, close; the outcome lands in `shared`.
#include <string>

#include "backend/service_command.h"
#include "backend/shared_state.h"

namespace zelv {

// Over the real transport with the standard time limits.
void service_round_trip(const std::string& pipe_path, const ServiceCommand& command, SharedState& shared);

}  // namespace zelv

/*
 * Refuses every request with an error and ignores the argument.
 */
#include "platform/explorer_start.h"

namespace zelv::platform {

Outcome start_explorer(std::string_view) { return Error::message("there is no shell program to start through here"); }

}  // namespace zelv::platform

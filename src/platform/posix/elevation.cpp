/*
 * Reports every process as not elevated, whatever user runs it.
 */
#include "platform/elevation.h"

namespace zelv::platform {

bool process_elevated() { return false; }

}  // namespace zelv::platform

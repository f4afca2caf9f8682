#pragma once
// errno as an Error value.
#include <string>

#include "core/error.h"

namespace zelv::platform {

// "{what}: {system text}", with the I/O kind that fits the errno value.
Error errno_error(int err, const std::string& what);

}  // namespace zelv::platform

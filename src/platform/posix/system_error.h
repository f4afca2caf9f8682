#pragma once
// errno values as Error values.
#include <string>

#include "core/error.h"

namespace zelv::platform {

Error errno_error(int code, std::string context);

}  // namespace zelv::platform

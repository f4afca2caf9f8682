#pragma once
// A start through the shell program, which runs it with the user's normal rights: the way
// out of an elevated process.
#include <string_view>

#include "core/result.h"

namespace zelv::platform {

// Windows: starts explorer.exe from the Windows folder (never searched for) with exactly
// this one argument and this process's standard handles; nothing else is inherited and it
// is not waited for. Linux: there is no such shell; always an error.
Outcome start_explorer(std::string_view argument);

}  // namespace zelv::platform

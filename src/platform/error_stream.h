#pragma once
#include <string_view>

namespace zelv::platform {

// Writes the line and a line feed to standard error in one write. Silent when there is no
// standard error (programs without a console).
void write_error_line(std::string_view line);

}  // namespace zelv::platform

#pragma once
// The process environment, as UTF-8.
#include <optional>
#include <string>

namespace zelv::platform {

// None when the variable is not set; an empty text when it is set but empty.
std::optional<std::string> get_env(const std::string& name);

// Sets the variable for this process and the children it starts; none removes it.
void set_env(const std::string& name, const std::optional<std::string>& value);

}  // namespace zelv::platform

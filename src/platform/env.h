#pragma once
// The process environment, as UTF-8.
#include <optional>
#include <string>

namespace zelv::platform {

// None when the variable is not set; an empty text when it is set but empty.
std::optional<std::string> get_env(const std::string& name);

// The same, but none also when the value is not valid Unicode (a lone surrogate on Windows,
// bytes that are not UTF-8 elsewhere): for a caller that must fall back rather than use a
// text whose bad part was replaced or kept.
std::optional<std::string> get_env_unicode(const std::string& name);

// Sets the variable for this process and the children it starts; none removes it.
void set_env(const std::string& name, const std::optional<std::string>& value);

}  // namespace zelv::platform

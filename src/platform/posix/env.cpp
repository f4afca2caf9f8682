/*
 * Reads and changes this process's own environment; nullopt stands for an unset variable, which is
 * not the same as one set to empty text.
 */
#include "platform/env.h"

#include <cstdlib>

#include "core/utf8.h"

namespace zelv::platform {

std::optional<std::string> get_env(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

std::optional<std::string> get_env_unicode(const std::string& name) {
    std::optional<std::string> value = get_env(name);
    // Bytes that are not UTF-8 read as if the variable were unset.
    if (value && !is_valid_utf8(*value)) return std::nullopt;
    return value;
}

void set_env(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
        setenv(name.c_str(), value->c_str(), 1);
    } else {
        unsetenv(name.c_str());
    }
}

}  // namespace zelv::platform

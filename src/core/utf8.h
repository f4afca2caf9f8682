#pragma once
#include <cstddef>
#include <string_view>

namespace zelv {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool is_valid_utf8(std::string_view bytes);

// The longest prefix of whole characters that takes at most max_units UTF-16 units; a byte
// that starts no valid character counts as one unit (it becomes U+FFFD).
std::string_view utf16_prefix(std::string_view utf8, std::size_t max_units);

}  // namespace zelv

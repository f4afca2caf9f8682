#pragma once
// Cutting UTF-8 text to a limit counted in UTF-16 units, for system fields of fixed size.
#include <cstddef>
#include <string_view>

namespace zelv {

// The longest prefix of whole characters that takes at most max_units UTF-16 units; a byte
// that starts no valid character counts as one unit (it becomes U+FFFD).
std::string_view utf16_prefix(std::string_view utf8, std::size_t max_units);

}  // namespace zelv

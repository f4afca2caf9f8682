#pragma once
// Writing UTF-8, and mending texts from outside that may be broken.
#include <string>
#include <string_view>

namespace zelv {

inline constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// Appends the UTF-8 form of a code point; surrogates and values past U+10FFFF become U+FFFD.
void append_utf8(std::string& out, char32_t code_point);

// The text with each byte that begins no well-formed sequence replaced by U+FFFD.
std::string utf8_lossy(std::string_view bytes);

}  // namespace zelv

#pragma once
// Reading and writing UTF-8 one code point at a time, for texts that come from outside and
// may be broken.
#include <cstddef>
#include <string>
#include <string_view>

namespace zelv {

inline constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

struct Utf8Step {
    char32_t code_point = 0;  // REPLACEMENT_CHARACTER when the sequence is invalid
    std::size_t length = 0;   // bytes taken, at least 1
    bool valid = false;
};

// Reads the code point at `pos` (< text.size()). An invalid sequence takes its longest
// prefix that could still have begun a valid one, so each fault becomes one U+FFFD.
Utf8Step decode_utf8(std::string_view text, std::size_t pos);

// Appends the UTF-8 form of a code point; surrogates and values past U+10FFFF become U+FFFD.
void append_utf8(std::string& out, char32_t code_point);

// The text with each invalid sequence replaced by U+FFFD.
std::string utf8_lossy(std::string_view bytes);

}  // namespace zelv

#pragma once
// Reading UTF-8 text one scalar value at a time, and white space by the Unicode
// White_Space property.
#include <cstddef>
#include <optional>
#include <string_view>

namespace zelv {

// The scalar value that starts at `pos`, advancing `pos` past it. An ill-formed sequence
// gives none and advances `pos` by one byte.
std::optional<char32_t> next_scalar(std::string_view text, std::size_t& pos);

bool is_white_space(char32_t c);

// The text without white space at its start (and end). Bytes that are not valid UTF-8 are
// never white space.
std::string_view trim_leading_white_space(std::string_view text);
std::string_view trim_white_space(std::string_view text);

}  // namespace zelv

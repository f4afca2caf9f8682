#pragma once
// Reading UTF-8 text one scalar value at a time, white space by the Unicode White_Space
// property, lines, and lower case.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelv {

// The scalar value that starts at `pos`, advancing `pos` past it. An ill-formed sequence
// gives none and advances `pos` by one byte.
std::optional<char32_t> next_scalar(std::string_view text, std::size_t& pos);

bool is_white_space(char32_t c);

// The text without white space at its start (and end). Bytes that are not valid UTF-8 are
// never white space.
std::string_view trim_leading_white_space(std::string_view text);
std::string_view trim_white_space(std::string_view text);

// The fields between runs of white space; none for white space at either end.
std::vector<std::string_view> split_white_space(std::string_view text);

// The lines of a text: each ends at a line feed, and one carriage return before it is
// dropped. A last line without a line feed counts; nothing after a final line feed does.
std::vector<std::string_view> text_lines(std::string_view text);

// Full (not only one-to-one) Unicode lower-casing, without the context-dependent rules
// such as final sigma. Bytes that are not valid UTF-8 pass unchanged.
std::string to_lower_full(std::string_view text);

}  // namespace zelv

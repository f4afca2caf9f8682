#pragma once
// Unicode rules for reading texts from other programs: white space, lines and lower case.
#include <string>
#include <string_view>
#include <vector>

namespace zelv {

// The White_Space property of the Unicode character database.
bool is_unicode_space(char32_t code_point);

// Without white space at either end. Invalid UTF-8 counts as text, never as space.
std::string_view trim_unicode_space(std::string_view text);

// The fields between runs of white space; none for white space at either end.
std::vector<std::string_view> split_unicode_space(std::string_view text);

// The lines of a text: each ends at a line feed, and one carriage return before it is
// dropped. A last line without a line feed counts; nothing after a final line feed does.
std::vector<std::string_view> text_lines(std::string_view text);

// Full (not only one-to-one) Unicode lower-casing, without the context-dependent rules
// such as final sigma. Invalid UTF-8 passes through unchanged.
std::string to_lower_full(std::string_view text);

}  // namespace zelv

#include "core/unicode_text.h"

#include <cstdint>

#include "core/utf8.h"

namespace zelv {

std::optional<char32_t> next_scalar(std::string_view text, std::size_t& pos) {
    const auto b = static_cast<std::uint8_t>(text[pos]);
    std::size_t len = 1;
    if (b >= 0xF0) len = 4;
    else if (b >= 0xE0) len = 3;
    else if (b >= 0xC0) len = 2;
    if (len == 1) {
        ++pos;
        if (b >= 0x80) return std::nullopt;  // a stray continuation byte
        return b;
    }
    if (text.size() - pos < len || !is_valid_utf8(text.substr(pos, len))) {
        ++pos;
        return std::nullopt;
    }
    char32_t c = b & (0x7F >> len);
    for (std::size_t i = 1; i < len; ++i) c = (c << 6) | (static_cast<std::uint8_t>(text[pos + i]) & 0x3F);
    pos += len;
    return c;
}

bool is_white_space(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

std::string_view trim_leading_white_space(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t next = pos;
        const auto c = next_scalar(text, next);
        if (!c || !is_white_space(*c)) break;
        pos = next;
    }
    return text.substr(pos);
}

std::string_view trim_white_space(std::string_view text) {
    text = trim_leading_white_space(text);
    std::size_t end = 0;  // just past the last character that is not white space
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto c = next_scalar(text, pos);
        if (!c || !is_white_space(*c)) end = pos;
    }
    return text.substr(0, end);
}

}  // namespace zelv

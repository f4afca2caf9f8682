#pragma once
// UTF-16 texts as the system hands them over (wchar_t on Windows, char16_t anywhere).
#include <cstdint>
#include <string>
#include <string_view>

#include "core/utf8_lossy.h"

namespace zelv {

// UTF-16 code units as UTF-8; each unpaired surrogate becomes U+FFFD.
template <class Unit>
std::string wide_to_string(std::basic_string_view<Unit> text) {
    static_assert(sizeof(Unit) == 2, "UTF-16 code units");
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t unit = static_cast<std::uint16_t>(text[i]);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size()) {
            const char32_t low = static_cast<std::uint16_t>(text[i + 1]);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                append_utf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        append_utf8(out, unit);  // a lone surrogate becomes U+FFFD there
    }
    return out;
}

// True when every surrogate is half of a pair, so the text converts without replacement.
template <class Unit>
bool is_valid_utf16(std::basic_string_view<Unit> text) {
    static_assert(sizeof(Unit) == 2, "UTF-16 code units");
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto unit = static_cast<std::uint16_t>(text[i]);
        if (unit < 0xD800 || unit > 0xDFFF) continue;
        if (unit > 0xDBFF || i + 1 == text.size()) return false;
        const auto low = static_cast<std::uint16_t>(text[++i]);
        if (low < 0xDC00 || low > 0xDFFF) return false;
    }
    return true;
}

// The code units up to the first NUL; a null pointer gives the empty text.
template <class Unit>
std::string wide_to_string(const Unit* text) {
    return text ? wide_to_string(std::basic_string_view<Unit>(text)) : std::string();
}

}  // namespace zelv

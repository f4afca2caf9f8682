/*
 * Walks UTF-8 text by scalar value for trimming, splitting and lower-casing; text_lines needs only
 * byte searches. The walkers rest on next_scalar, which moves the position on by at least one byte
 * even over broken input, so their loops end. Trimmed texts, fields and lines are views into the
 * caller's text and must not outlive it, while to_lower_full builds a new string.
 */
#include "core/unicode_text.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "core/utf8.h"
#include "core/utf8_lossy.h"

namespace zelv {

namespace {

struct SimpleLower {
    char32_t from;
    char32_t to;
};
struct FullLower {
    char32_t from;
    std::uint8_t count;
    char32_t to[3];
};

// SIMPLE_LOWER (sorted) and FULL_LOWER, made from the Unicode character database.
#include "core/unicode_tables.inc"

// ASCII skips the table. Otherwise the binary search needs SIMPLE_LOWER sorted by `from`, and a
// character without an entry comes back unchanged.
char32_t lower_simple(char32_t c) {
    if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
    const auto it = std::lower_bound(std::begin(SIMPLE_LOWER), std::end(SIMPLE_LOWER), c,
                                     [](const SimpleLower& m, char32_t v) { return m.from < v; });
    return it != std::end(SIMPLE_LOWER) && it->from == c ? it->to : c;
}

}  // namespace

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
    // The lead byte only suggests a length. The size test refuses a sequence cut off by the end of
    // the text, and is_valid_utf8 refuses overlong forms, surrogates and leads such as FF.
    if (text.size() - pos < len || !is_valid_utf8(text.substr(pos, len))) {
        ++pos;
        return std::nullopt;
    }
    // The shift keeps the payload bits of the lead byte: for E2 82 AC, len 3 gives the mask 0x0F,
    // so c goes 0x2, 0x82, 0x20AC.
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
        // White space inside the text survives because a later character moves `end` past it: "a b
        // " leaves end at 3 and gives "a b".
        if (!c || !is_white_space(*c)) end = pos;
    }
    return text.substr(0, end);
}

std::vector<std::string_view> split_white_space(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t pos = 0, start = 0;
    bool in_field = false;
    while (pos < text.size()) {
        const std::size_t here = pos;
        const auto c = next_scalar(text, pos);
        const bool space = c && is_white_space(*c);
        // A field is closed by the first white space after it: in " ab c" the first one runs from
        // 1 to 3. The last field has no such end and is added after the loop.
        if (space && in_field) fields.push_back(text.substr(start, here - start));
        if (!space && !in_field) start = here;
        in_field = !space;
    }
    if (in_field) fields.push_back(text.substr(start));
    return fields;
}

std::vector<std::string_view> text_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        text = lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
        // Only a line ended by a line feed loses its carriage return: "a\r\n\nb\r" gives "a", an
        // empty line and "b\r".
        if (lf != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
    }
    return lines;
}

std::string to_lower_full(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t here = pos;
        const auto c = next_scalar(text, pos);
        if (!c) {
            out.append(text.substr(here, pos - here));
            continue;
        }
        // The multi-character table is asked before the one-to-one table; ASCII skips its linear
        // search.
        const auto full = *c < 0x80 ? std::end(FULL_LOWER)
                                    : std::find_if(std::begin(FULL_LOWER), std::end(FULL_LOWER),
                                                   [&](const FullLower& m) { return m.from == *c; });
        if (full == std::end(FULL_LOWER)) {
            append_utf8(out, lower_simple(*c));
            continue;
        }
        for (std::uint8_t i = 0; i < full->count; ++i) append_utf8(out, full->to[i]);
    }
    return out;
}

}  // namespace zelv

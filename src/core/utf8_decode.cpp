/*
 * Decodes UTF-8 step by step and encodes code points back. utf8_lossy drives decode_utf8 from the
 * start and moves on by the length of each step, which is at least 1, so the loop ends.
 * Well-formed bytes are copied as they are, and an invalid step is written as one replacement
 * character through append_utf8.
 */
#include "core/utf8_decode.h"

#include <cstdint>

namespace zelv {

Utf8Step decode_utf8(std::string_view text, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t b = byte(pos);
    if (b < 0x80) return {b, 1, true};
    std::size_t extra = 0;
    std::uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    char32_t cp = 0;
    // C0 and C1 could only begin overlong two-byte forms, so they fall to the last branch along
    // with stray continuation bytes and F5 upward.
    if (b >= 0xC2 && b <= 0xDF) {
        extra = 1;
        cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        extra = 2;
        cp = b & 0x0F;
        if (b == 0xE0) lo = 0xA0;       // overlong
        else if (b == 0xED) hi = 0x9F;  // surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        extra = 3;
        cp = b & 0x07;
        if (b == 0xF0) lo = 0x90;       // overlong
        else if (b == 0xF4) hi = 0x8F;  // above U+10FFFF
    } else {
        return {REPLACEMENT_CHARACTER, 1, false};
    }
    for (std::size_t i = 1; i <= extra; ++i) {
        if (pos + i >= text.size()) return {REPLACEMENT_CHARACTER, i, false};
        const std::uint8_t c = byte(pos + i);
        const bool fits = i == 1 ? (c >= lo && c <= hi) : (c & 0xC0) == 0x80;
        // Here i equals the number of bytes accepted so far, and the one that failed is left for
        // the next step: E2 82 41 gives length 2, then 41 is read as "A".
        if (!fits) return {REPLACEMENT_CHARACTER, i, false};
        cp = (cp << 6) | (c & 0x3F);
    }
    return {cp, extra + 1, true};
}

void append_utf8(std::string& out, char32_t cp) {
    // After this, four bytes are enough for any value. U+20AC, for example, takes the three-byte
    // branch and becomes E2 82 AC.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = REPLACEMENT_CHARACTER;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string utf8_lossy(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const Utf8Step step = decode_utf8(bytes, pos);
        if (step.valid) {
            out.append(bytes.substr(pos, step.length));
        } else {
            append_utf8(out, REPLACEMENT_CHARACTER);
        }
        pos += step.length;
    }
    return out;
}

}  // namespace zelv

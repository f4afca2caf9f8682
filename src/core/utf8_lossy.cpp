/*
 * Encodes code points and mends broken UTF-8 with next_scalar, which skips a single byte on
 * failure, so E2 82 41 becomes two replacement characters and then "A".
 */
#include "core/utf8_lossy.h"

#include "core/unicode_text.h"

namespace zelv {

void append_utf8(std::string& out, char32_t cp) {
    // Done before the branches, so that no surrogate reaches the three-byte form and the four-byte
    // form gets U+10FFFF at most.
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
        const std::size_t start = pos;
        if (next_scalar(bytes, pos)) {
            // The bytes just read are well-formed, so they can be copied without encoding the
            // scalar again.
            out.append(bytes.substr(start, pos - start));
        } else {
            append_utf8(out, REPLACEMENT_CHARACTER);
        }
    }
    return out;
}

}  // namespace zelv

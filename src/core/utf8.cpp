#include "core/utf8.h"

#include <cstdint>

namespace zelv {

namespace {

// Length of the valid UTF-8 sequence at p, or 0 when none starts there.
std::size_t sequence_length(const std::uint8_t* p, const std::uint8_t* end) {
    const std::uint8_t b = *p;
    if (b < 0x80) return 1;
    int extra = 0;
    std::uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
        extra = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
        extra = 2;
        if (b == 0xE0) lo = 0xA0;       // overlong
        else if (b == 0xED) hi = 0x9F;  // surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        extra = 3;
        if (b == 0xF0) lo = 0x90;       // overlong
        else if (b == 0xF4) hi = 0x8F;  // above U+10FFFF
    } else {
        return 0;
    }
    if (end - p <= extra) return 0;
    if (p[1] < lo || p[1] > hi) return 0;
    for (int i = 2; i <= extra; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
    }
    return static_cast<std::size_t>(extra) + 1;
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        const std::size_t n = sequence_length(p, end);
        if (n == 0) return false;
        p += n;
    }
    return true;
}

std::string_view utf16_prefix(std::string_view utf8, std::size_t max_units) {
    const auto* begin = reinterpret_cast<const std::uint8_t*>(utf8.data());
    const auto* end = begin + utf8.size();
    const auto* p = begin;
    std::size_t units = 0;
    while (p < end) {
        std::size_t n = sequence_length(p, end);
        // A character above U+FFFF takes a surrogate pair; a stray byte becomes one U+FFFD.
        const std::size_t need = n == 4 ? 2 : 1;
        if (n == 0) n = 1;
        if (units + need > max_units) break;
        units += need;
        p += n;
    }
    return utf8.substr(0, static_cast<std::size_t>(p - begin));
}

}  // namespace zelv

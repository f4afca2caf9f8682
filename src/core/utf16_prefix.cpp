/*
 * Walks whole characters and stops before the first that would pass the limit, so no surrogate
 * pair is split: "a" followed by U+1F600 with max_units 2 gives just "a".
 */
#include "core/utf16_prefix.h"

#include "core/unicode_text.h"

namespace zelv {

std::string_view utf16_prefix(std::string_view utf8, std::size_t max_units) {
    std::size_t pos = 0;
    std::size_t units = 0;
    while (pos < utf8.size()) {
        std::size_t next = pos;
        const auto scalar = next_scalar(utf8, next);
        // Above U+FFFF a character takes a surrogate pair.
        const std::size_t need = scalar && *scalar > 0xFFFF ? 2 : 1;
        if (units + need > max_units) break;
        units += need;
        pos = next;
    }
    return utf8.substr(0, pos);
}

}  // namespace zelv

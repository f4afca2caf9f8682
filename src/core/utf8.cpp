#include "core/utf8.h"

#include "core/utf8_decode.h"

namespace zelv {

bool is_valid_utf8(std::string_view bytes) {
    for (std::size_t pos = 0; pos < bytes.size();) {
        const Utf8Step step = decode_utf8(bytes, pos);
        if (!step.valid) return false;
        pos += step.length;
    }
    return true;
}

}  // namespace zelv

/*
 * Joins line and line feed in one buffer first, so a single fwrite carries both.
 */
#include "platform/error_stream.h"

#include <cstdio>
#include <string>

namespace zelv::platform {

void write_error_line(std::string_view line) {
    std::string text(line);
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

}  // namespace zelv::platform

#include "platform/stop_program.h"

#include <cstdlib>

#include "core/concat.h"
#include "platform/error_stream.h"

namespace zelv::platform {

void stop_program(std::string_view line, int exit_code) {
    write_error_line(concat("zelvane: ", line));
    // Detached workers may still run: no static destructors, no atexit handlers.
    std::_Exit(exit_code);
}

}  // namespace zelv::platform

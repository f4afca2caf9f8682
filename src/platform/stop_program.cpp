#include "platform/stop_program.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace zelv::platform {

void stop_program(std::string_view line, int exit_code) {
    const std::string text = "zelvane: " + std::string(line) + "\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
    // Detached workers may still run: no static destructors, no atexit handlers.
    std::_Exit(exit_code);
}

}  // namespace zelv::platform

#include "platform/command_line.h"

namespace zelv::platform {

std::vector<std::string> command_line_arguments(int argc, char** argv) {
    std::vector<std::string> out;
    for (int i = 0; i < argc; ++i) out.emplace_back(argv[i] ? argv[i] : "");
    return out;
}

}  // namespace zelv::platform

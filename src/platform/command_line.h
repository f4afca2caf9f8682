#pragma once
// The program's command line as UTF-8 text, program name first.
#include <string>
#include <vector>

namespace zelv::platform {

// On Windows the process's own wide command line is read and argc and argv are not used
// (pass 0 and nullptr from wWinMain); text that is not valid UTF-16 is replaced, not refused.
std::vector<std::string> command_line_arguments(int argc, char** argv);

}  // namespace zelv::platform

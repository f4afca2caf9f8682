/*
 * Splits the process's own UTF-16 command line, program name included, instead of the narrow argv,
 * which can lose characters; a failed split gives an empty list.
 */
#include "platform/command_line.h"

#include <windows.h>
#include <shellapi.h>

#include "platform/win32/wide.h"

namespace zelv::platform {

std::vector<std::string> command_line_arguments(int, char**) {
    std::vector<std::string> out;
    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!args) return out;
    for (int i = 0; i < count; ++i) out.push_back(from_wide(args[i]));
    LocalFree(args);
    return out;
}

}  // namespace zelv::platform

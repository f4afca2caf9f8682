#include "gui_entry.h"

#include <cstdlib>

#include "platform/command_line.h"

namespace {

int run(int argc, char** argv) {
    const int code = program_main(zelv::platform::command_line_arguments(argc, argv));
    // Detached workers may still run: end without static destructors.
    std::_Exit(code);
}

}  // namespace

#ifdef _WIN32
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return run(0, nullptr); }
#else
int main(int argc, char** argv) { return run(argc, argv); }
#endif

/*
 * Starts a program and polls the desktop's top-level windows until one matches its process id,
 * class and visibility. The constructor leaves the handles and the window for close(), which the
 * destructor calls too before it ends a process that stays and closes the handles. After a failed
 * start the process handle is null, and both then do nothing.
 */
#include "support/program_window.h"

#ifdef _WIN32
#include <optional>
#include <string_view>

#include "support/screen_reader.h"

namespace zelv::testing {

namespace {

struct Search {
    DWORD process;
    const wchar_t* window_class;
    HWND found = nullptr;
};

BOOL CALLBACK visit(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    if (process != search->process || !IsWindowVisible(window) || std::wstring_view(name) != search->window_class) return TRUE;
    search->found = window;
    // FALSE stops the enumeration, so the first match is kept.
    return FALSE;
}

}  // namespace

ProgramWindow::ProgramWindow(const std::filesystem::path& program, const std::wstring& arguments,
                             const wchar_t* window_class) {
    // CreateProcessW may write into the command line, so it gets a string of its own; the quotes
    // keep a path with spaces in one piece.
    std::wstring command = L"\"" + program.wstring() + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_)) {
        return;
    }
    Search search{process_.dwProcessId, window_class};
    wait_until([&] {
        EnumWindows(visit, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
    }, 30000);
    window_ = search.found;
}

std::optional<DWORD> ProgramWindow::close() {
    if (!process_.hProcess) return std::nullopt;
    if (window_) PostMessageW(window_, WM_CLOSE, 0, 0);
    // A second close(), such as the destructor's after a test's own, posts nothing more but still
    // waits and reads the exit code.
    window_ = nullptr;
    if (WaitForSingleObject(process_.hProcess, 20000) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
}

ProgramWindow::~ProgramWindow() {
    if (!process_.hProcess) return;
    if (!close()) TerminateProcess(process_.hProcess, 1);
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
}

}  // namespace zelv::testing

#endif

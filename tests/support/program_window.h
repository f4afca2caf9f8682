#pragma once
// A program started for a test, and its top-level window once it shows. Windows only.
#ifdef _WIN32
#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>

namespace zelv::testing {

class ProgramWindow {
public:
    // Starts the program with the arguments (a command line tail, already quoted) and waits up
    // to 30 s for a visible window of that class from its process.
    ProgramWindow(const std::filesystem::path& program, const std::wstring& arguments, const wchar_t* window_class);
    // Asks the window to close and waits for the program to end; one that will not is ended.
    ~ProgramWindow();
    ProgramWindow(const ProgramWindow&) = delete;
    ProgramWindow& operator=(const ProgramWindow&) = delete;

    HWND window() const { return window_; }
    // Asks the window to close as its close button would; the exit code, or none after 20 s.
    std::optional<DWORD> close();

private:
    PROCESS_INFORMATION process_{};
    HWND window_ = nullptr;
};

}  // namespace zelv::testing

#endif

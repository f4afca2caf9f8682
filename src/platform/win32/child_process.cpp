#include "platform/child_process.h"

#include <windows.h>

#include "core/concat.h"
#include "platform/win32/errors.h"
#include "platform/win32/handle.h"
#include "platform/win32/wide.h"

namespace zelv::platform {

namespace {

// Quoted so that the child's CommandLineToArgvW gives the argument back unchanged.
void append_argument(std::wstring& line, const std::wstring& arg) {
    if (!line.empty()) line += L' ';
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += arg;
        return;
    }
    line += L'"';
    std::size_t backslashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes double only before a quotation mark, which itself gets one.
        line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(backslashes * 2, L'\\');
    line += L'"';
}

}  // namespace

Result<ChildProcess> ChildProcess::start(const std::string& program, const std::vector<std::string>& args) {
    const std::wstring wprogram = to_wide(program);
    std::wstring line;
    append_argument(line, wprogram);
    for (const auto& arg : args) append_argument(line, to_wide(arg));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // The program by its full path, no handles inherited, a console of its own that no one sees.
    if (!CreateProcessW(wprogram.c_str(), line.data(), nullptr, nullptr, FALSE,
                        CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT, nullptr, nullptr, &startup, &info)) {
        return win32_error(GetLastError()).with_context(concat("running ", program));
    }
    CloseHandle(info.hThread);
    return ChildProcess(reinterpret_cast<std::intptr_t>(info.hProcess));
}

void ChildProcess::stop() {
    if (native_ == 0) return;
    const UniqueHandle process(reinterpret_cast<HANDLE>(std::exchange(native_, 0)));
    TerminateProcess(process.get(), 1);
    WaitForSingleObject(process.get(), INFINITE);
}

}  // namespace zelv::platform

/*
 * Builds a child's command line and starts the program with CreateProcessW. Arguments pass through
 * quote_argument and are joined behind the quoted program path, while the three standard handles
 * are gathered into a list that limits inheritance when only_these is set. The caller gets the
 * process handle, or an error naming the program if a step fails.
 */
#include "platform/win32/spawn.h"

#include <algorithm>
#include <memory>

#include "platform/path_text.h"
#include "platform/win32/errors.h"
#include "platform/win32/wide.h"

namespace zelv::platform {

// Gives back an argument without blanks or quotes unchanged; an empty one becomes a pair of
// quotes, else it would vanish from the command line. A run of backslashes is held back until the
// next character shows whether it must be doubled.
std::wstring quote_argument(const std::wstring& arg) {
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) return arg;
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are literal unless they come before a quote.
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    // The closing quote comes next, so trailing backslashes are doubled to stay literal: one at
    // the end of an argument with a space is written as two.
    out.append(backslashes * 2, L'\\');
    out += L'"';
    return out;
}

Result<UniqueHandle> spawn_with_handles(const std::filesystem::path& program, const std::vector<std::string>& args,
                                        HANDLE input, HANDLE output, HANDLE error, DWORD flags, bool only_these) {
    const std::string context = "starting " + path_text(program);
    // The program's own name is read without escapes: quotes alone suffice (a path holds none).
    std::wstring command_line = L"\"" + program.native() + L"\"";
    for (const auto& a : args) command_line += L" " + quote_argument(to_wide(a));

    // Null handles are left out and repeated ones entered once: start_detached passes one handle
    // three times and gets a list of one. The attribute list keeps a pointer to this vector's
    // data, so it must stay unchanged until CreateProcessW returns.
    std::vector<HANDLE> inherit;
    for (HANDLE h : {input, output, error}) {
        if (h && std::find(inherit.begin(), inherit.end(), h) == inherit.end()) inherit.push_back(h);
    }
    // A handle list may not be empty: with no handle at all, inherit nothing.
    const bool inherits = !only_these || !inherit.empty();
    // This first call is expected to fail; it only reports the bytes needed.
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    auto storage = std::make_unique<unsigned char[]>(size);
    auto* attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage.get());
    if (!InitializeProcThreadAttributeList(attributes, 1, 0, &size)) return last_windows_error(context);
    struct Deleter {
        void operator()(_PROC_THREAD_ATTRIBUTE_LIST* list) const { DeleteProcThreadAttributeList(list); }
    };
    // Declared after the storage, so the list is deleted before its memory is freed.
    std::unique_ptr<_PROC_THREAD_ATTRIBUTE_LIST, Deleter> owned(attributes);
    if (!inherit.empty() &&
        !UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherit.data(),
                                   inherit.size() * sizeof(HANDLE), nullptr, nullptr)) {
        return last_windows_error(context);
    }

    STARTUPINFOEXW info{};
    info.StartupInfo.cb = sizeof info;
    info.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    info.StartupInfo.hStdInput = input;
    info.StartupInfo.hStdOutput = output;
    info.StartupInfo.hStdError = error;
    if (only_these && !inherit.empty()) {
        info.lpAttributeList = attributes;
        flags |= EXTENDED_STARTUPINFO_PRESENT;
    }
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line, so it needs a mutable buffer.
    if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, inherits ? TRUE : FALSE,
                        flags, nullptr, nullptr, &info.StartupInfo, &process)) {
        return last_windows_error(context);
    }
    CloseHandle(process.hThread);
    return UniqueHandle(process.hProcess);
}

}  // namespace zelv::platform

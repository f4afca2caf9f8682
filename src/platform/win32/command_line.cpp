#include "platform/win32/command_line.h"

namespace zelv::platform {

namespace {

void append_quoted(std::wstring& out, const std::wstring& arg) {
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        out += arg;
        return;
    }
    // Backslashes are plain except before a quote, where each one needs a partner.
    out += L'"';
    for (std::size_t i = 0;; ++i) {
        std::size_t backslashes = 0;
        while (i < arg.size() && arg[i] == L'\\') {
            ++i;
            ++backslashes;
        }
        if (i == arg.size()) {
            out.append(backslashes * 2, L'\\');
            break;
        }
        if (arg[i] == L'"') {
            out.append(backslashes * 2 + 1, L'\\');
        } else {
            out.append(backslashes, L'\\');
        }
        out += arg[i];
    }
    out += L'"';
}

}  // namespace

std::wstring build_command_line(const std::wstring& program, const std::vector<std::wstring>& args) {
    std::wstring line = L"\"" + program + L"\"";
    for (const auto& arg : args) {
        line += L' ';
        append_quoted(line, arg);
    }
    return line;
}

}  // namespace zelv::platform

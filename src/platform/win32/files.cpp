#include "platform/files.h"

#include <windows.h>

#include "platform/path_text.h"
#include "platform/win32/errors.h"
#include "platform/win32/unique_handle.h"

namespace zelv::platform {

namespace {

constexpr DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

Error failed(const char* what, const std::filesystem::path& file) {
    return last_windows_error(std::string(what) + " " + path_text(file));
}

}  // namespace

bool file_exists(const std::filesystem::path& file) {
    WIN32_FILE_ATTRIBUTE_DATA info;
    return GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &info) != 0;
}

Outcome append_to_file(const std::filesystem::path& file, std::string_view bytes) {
    // No security attributes: the handle is not inheritable.
    UniqueHandle h(CreateFileW(file.c_str(), FILE_APPEND_DATA, SHARE_ALL, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h) return failed("opening", file);
    // FILE_APPEND_DATA alone puts every write at the end of the file, whole.
    DWORD written = 0;
    if (!WriteFile(h.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
        return failed("writing", file);
    }
    if (written != bytes.size()) {
        return Error::io(IoKind::other, 0, "short write").with_context("writing " + path_text(file));
    }
    return ok_outcome();
}

Outcome rename_replacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) return failed("renaming", from);
    return ok_outcome();
}

Outcome create_or_truncate(const std::filesystem::path& file) {
    UniqueHandle h(CreateFileW(file.c_str(), GENERIC_WRITE, SHARE_ALL, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                               nullptr));
    if (!h) return failed("creating", file);
    return ok_outcome();
}

Outcome delete_file(const std::filesystem::path& file) {
    if (!DeleteFileW(file.c_str())) return failed("deleting", file);
    return ok_outcome();
}

Result<std::string> read_file(const std::filesystem::path& file) {
    UniqueHandle h(CreateFileW(file.c_str(), GENERIC_READ, SHARE_ALL, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h) return failed("opening", file);
    std::string text;
    char buf[4096];
    for (;;) {
        DWORD n = 0;
        if (!ReadFile(h.get(), buf, sizeof buf, &n, nullptr)) return failed("reading", file);
        if (n == 0) return text;
        text.append(buf, n);
    }
}

}  // namespace zelv::platform

/*
 * Wraps single file operations so that a failure comes back as an Error naming the action and the
 * path.
 */
#include "platform/files.h"

#include <windows.h>

#include "platform/path_text.h"
#include "platform/win32/errors.h"
#include "platform/win32/share_mode.h"
#include "platform/win32/unique_handle.h"

namespace zelv::platform {

namespace {

// Call it right after the failing call: it reads the thread's last error.
Error failed(const char* what, const std::filesystem::path& file) {
    return last_windows_error(std::string(what) + " " + path_text(file));
}

}  // namespace

bool file_exists(const std::filesystem::path& file) {
    WIN32_FILE_ATTRIBUTE_DATA info;
    return GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &info) != 0;
}

Outcome rename_replacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Without MOVEFILE_COPY_ALLOWED a file is not moved to another volume: that fails instead of
    // turning into a copy and a delete.
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) return failed("renaming", from);
    return ok_outcome();
}

Outcome create_or_truncate(const std::filesystem::path& file) {
    // CREATE_ALWAYS empties a file that is already there; the handle closes on return.
    UniqueHandle h(CreateFileW(file.c_str(), GENERIC_WRITE, SHARE_ALL, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                               nullptr));
    if (!h) return failed("creating", file);
    return ok_outcome();
}

Outcome delete_file(const std::filesystem::path& file) {
    if (!DeleteFileW(file.c_str())) return failed("deleting", file);
    return ok_outcome();
}

}  // namespace zelv::platform

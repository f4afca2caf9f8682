/*
 * Takes an exclusive lock that lasts as long as the file's open handle. Trying never waits for
 * another holder, and nullopt covers both a failed open and a failed lock.
 */
#include "platform/file_lock.h"

#include <windows.h>

#include "platform/win32/share_mode.h"

namespace zelv::platform {

namespace {

HANDLE handle_of(std::intptr_t native) { return reinterpret_cast<HANDLE>(native); }

}  // namespace

void FileLock::close() {
    // -1 is INVALID_HANDLE_VALUE as a number and marks an empty lock, so closing twice is
    // harmless.
    if (native_ != -1) CloseHandle(handle_of(native_));
    native_ = -1;
}

std::optional<FileLock> try_lock_file(const std::filesystem::path& file) {
    // No security attributes: the handle, and with it the lock, is never inherited.
    HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, SHARE_ALL,
                           nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return std::nullopt;
    // Offset zero with the largest length covers the whole file, even an empty one.
    OVERLAPPED from_start{};
    if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &from_start)) {
        CloseHandle(h);
        return std::nullopt;
    }
    return FileLock(reinterpret_cast<std::intptr_t>(h));
}

}  // namespace zelv::platform

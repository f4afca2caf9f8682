#include "platform/shared_file.h"

#include <windows.h>
#include <winternl.h>

#include <optional>

#include "platform/path_text.h"
#include "platform/win32/errors.h"
#include "platform/win32/share_mode.h"
#include "platform/win32/unique_handle.h"

namespace zelv::platform {

namespace {

// Windows locks forbid other handles to read or write the bytes they cover, so the lock
// sits on one byte far past any content: openers that never lock are not disturbed.
constexpr DWORD LOCK_OFFSET_HIGH = 0x40000000;
constexpr DWORD LOCK_LENGTH = 1;

HANDLE handle_of(std::intptr_t native) { return reinterpret_cast<HANDLE>(native); }

OVERLAPPED lock_place() {
    OVERLAPPED place{};
    place.OffsetHigh = LOCK_OFFSET_HIGH;
    return place;
}

Result<std::intptr_t> open_native(const std::filesystem::path& file, DWORD access, DWORD disposition) {
    // No security attributes: the handle is not inheritable.
    HANDLE h = CreateFileW(file.c_str(), access, SHARE_ALL, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return last_windows_error("opening " + path_text(file));
    return reinterpret_cast<std::intptr_t>(h);
}

// The file's number on its volume (FileInternalInformation). GetFileInformationByHandle
// would add the volume's serial number, which Wine takes half a millisecond to find.
constexpr auto FILE_INTERNAL_INFORMATION_CLASS = static_cast<FILE_INFORMATION_CLASS>(6);

std::optional<LONGLONG> file_number(HANDLE h) {
    LARGE_INTEGER number{};
    IO_STATUS_BLOCK io{};
    if (!NT_SUCCESS(NtQueryInformationFile(h, &io, &number, sizeof number, FILE_INTERNAL_INFORMATION_CLASS))) {
        return std::nullopt;
    }
    return number.QuadPart;
}

}  // namespace

Result<SharedFile> SharedFile::open_for_append(const std::filesystem::path& file) {
    // FILE_APPEND_DATA without FILE_WRITE_DATA puts every write at the end of the file; the
    // read right is what a lock asks of a handle.
    auto native = open_native(file, FILE_APPEND_DATA | GENERIC_READ, OPEN_ALWAYS);
    if (!native) return std::move(native).error();
    return SharedFile(*native, file);
}

Result<SharedFile> SharedFile::open_for_reading(const std::filesystem::path& file) {
    auto native = open_native(file, GENERIC_READ, OPEN_EXISTING);
    if (!native) return std::move(native).error();
    return SharedFile(*native, file);
}

void SharedFile::close() {
    if (native_ != -1) {
        // Unlocked before closing: a lock left to the close is released only some time later.
        if (locked_) {
            OVERLAPPED place = lock_place();
            UnlockFileEx(handle_of(native_), 0, LOCK_LENGTH, 0, &place);
        }
        CloseHandle(handle_of(native_));
    }
    native_ = -1;
    locked_ = false;
}

bool SharedFile::try_lock() {
    if (!locked_) {
        OVERLAPPED place = lock_place();
        locked_ = LockFileEx(handle_of(native_), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, LOCK_LENGTH,
                             0, &place) != 0;
    }
    return locked_;
}

bool SharedFile::is_named_by(const std::filesystem::path& file) const {
    // Opened for its information only, which no sharing mode of other openers refuses.
    UniqueHandle named(CreateFileW(file.c_str(), 0, SHARE_ALL, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!named) return false;
    const auto held = file_number(handle_of(native_));
    return held && held == file_number(named.get());
}

Outcome SharedFile::append(std::string_view bytes) {
    DWORD written = 0;
    if (!WriteFile(handle_of(native_), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
        return last_windows_error("writing " + path_text(file_));
    }
    if (written != bytes.size()) {
        return Error::io(IoKind::other, 0, "short write").with_context("writing " + path_text(file_));
    }
    return ok_outcome();
}

Result<std::string> SharedFile::read_rest() {
    std::string text;
    char buf[4096];
    for (;;) {
        DWORD n = 0;
        if (!ReadFile(handle_of(native_), buf, sizeof buf, &n, nullptr)) {
            return last_windows_error("reading " + path_text(file_));
        }
        if (n == 0) return text;
        text.append(buf, n);
    }
}

}  // namespace zelv::platform

/*
 * Keeps one file open, for appending or for reading, with an optional exclusive lock that belongs
 * to this open of the file and lasts until close. A descriptor of -1 means closed. The path is
 * kept for error messages only; the name may move to another file meanwhile, and is_named_by tells
 * whether a path still leads to the one held.
 */
#include "platform/shared_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/path_text.h"
#include "platform/posix/errors.h"
#include "platform/posix/file_mode.h"

namespace zelv::platform {

namespace {

int fd_of(std::intptr_t native) { return static_cast<int>(native); }

}  // namespace

Result<SharedFile> SharedFile::open_for_append(const std::filesystem::path& file) {
    // O_CLOEXEC matters for the lock too: a started program that inherited the descriptor would
    // keep the flock alive after our close.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, USER_FILE_MODE);
    if (fd < 0) return errno_error(errno, "opening " + path_text(file));
    return SharedFile(fd, file);
}

Result<SharedFile> SharedFile::open_for_reading(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno_error(errno, "opening " + path_text(file));
    return SharedFile(fd, file);
}

void SharedFile::close() {
    // Closing drops the flock too.
    if (native_ >= 0) ::close(fd_of(native_));
    // A second close then does nothing, instead of closing a number that the system has since
    // given to another file.
    native_ = -1;
    locked_ = false;
}

// Returns at once, with false while another open of the file holds the lock, even one in this
// process. Once held, further calls just say so.
bool SharedFile::try_lock() {
    // flock, not fcntl locks: those belong to the process, and any close would drop them.
    if (!locked_) locked_ = ::flock(fd_of(native_), LOCK_EX | LOCK_NB) == 0;
    return locked_;
}

bool SharedFile::is_named_by(const std::filesystem::path& file) const {
    struct stat held;
    struct stat named;
    if (::fstat(fd_of(native_), &held) != 0 || ::stat(file.c_str(), &named) != 0) return false;
    // Inode numbers are unique only within one device, so both must match. After the held file is
    // renamed and a new one made under the old name, the inodes differ and the answer is false.
    return held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

Outcome SharedFile::append(std::string_view bytes) {
    // With O_APPEND each write lands at the end. Loop only for the rare short write.
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_of(native_), bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno_error(errno, "writing " + path_text(file_));
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return ok_outcome();
}

// Reads on from where the last call stopped: after 100 bytes were read and 20 more appended, it
// returns just those 20.
Result<std::string> SharedFile::read_rest() {
    std::string text;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd_of(native_), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno_error(errno, "reading " + path_text(file_));
        }
        if (n == 0) return text;
        text.append(buf, static_cast<std::size_t>(n));
    }
}

}  // namespace zelv::platform

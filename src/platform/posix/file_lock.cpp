#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/posix/file_mode.h"

namespace zelv::platform {

void FileLock::close() {
    if (native_ >= 0) ::close(static_cast<int>(native_));
    native_ = -1;
}

std::optional<FileLock> try_lock_file(const std::filesystem::path& file) {
    // flock, not fcntl locks: those belong to the process, so a second open in the same
    // process would not see the lock and any close would drop it.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, USER_FILE_MODE);
    if (fd < 0) return std::nullopt;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    return FileLock(fd);
}

}  // namespace zelv::platform

/*
 * Small file operations that keep nothing open between calls: each descriptor sits in a UniqueFd
 * and closes on every return. Apart from file_exists, they report a failure as an error that names
 * the action and the path.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/path_text.h"
#include "platform/posix/errors.h"
#include "platform/posix/unique_fd.h"

namespace zelv::platform {

namespace {

// Files in the data folder belong to their user alone.
constexpr mode_t FILE_MODE = 0600;

// Takes the cause from errno, so call it straight after the failed call, before anything else can
// change that value.
Error failed(const char* what, const std::filesystem::path& file) {
    return errno_error(errno, std::string(what) + " " + path_text(file));
}

}  // namespace

bool file_exists(const std::filesystem::path& file) {
    struct stat info;
    // A folder counts too, and a file that stat cannot reach counts as absent.
    return ::stat(file.c_str(), &info) == 0;
}

Outcome append_to_file(const std::filesystem::path& file, std::string_view bytes) {
    UniqueFd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, FILE_MODE));
    if (!fd) return failed("opening", file);
    // One write: with O_APPEND it lands whole at the end. Loop only for the rare short write.
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd.get(), bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return failed("writing", file);
        }
        // If 4 of 10 bytes were taken, the next round writes the other 6.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return ok_outcome();
}

Outcome rename_replacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    // The name changes over in one step, so a reader of `to` finds the old file or the new one.
    // Both paths must be on one file system.
    if (std::rename(from.c_str(), to.c_str()) != 0) return failed("renaming", from);
    return ok_outcome();
}

Outcome create_or_truncate(const std::filesystem::path& file) {
    // The mode counts only when the file is created; an existing file is emptied and keeps its
    // own.
    UniqueFd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, FILE_MODE));
    if (!fd) return failed("creating", file);
    return ok_outcome();
}

Outcome delete_file(const std::filesystem::path& file) {
    if (::unlink(file.c_str()) != 0) return failed("deleting", file);
    return ok_outcome();
}

Result<std::string> read_file(const std::filesystem::path& file) {
    UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd) return failed("opening", file);
    std::string text;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failed("reading", file);
        }
        // Only an empty read ends the loop, not a size asked for beforehand, so files under /proc
        // that report size 0 are read whole.
        if (n == 0) return text;
        text.append(buf, static_cast<std::size_t>(n));
    }
}

}  // namespace zelv::platform

#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/path_text.h"
#include "platform/posix/errors.h"
#include "platform/posix/file_mode.h"
#include "platform/posix/unique_fd.h"

namespace zelv::platform {

namespace {

Error failed(const char* what, const std::filesystem::path& file) {
    return errno_error(errno, std::string(what) + " " + path_text(file));
}

}  // namespace

bool file_exists(const std::filesystem::path& file) {
    struct stat info;
    return ::stat(file.c_str(), &info) == 0;
}

Outcome rename_replacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) return failed("renaming", from);
    return ok_outcome();
}

Outcome create_or_truncate(const std::filesystem::path& file) {
    UniqueFd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, USER_FILE_MODE));
    if (!fd) return failed("creating", file);
    return ok_outcome();
}

Outcome delete_file(const std::filesystem::path& file) {
    if (::unlink(file.c_str()) != 0) return failed("deleting", file);
    return ok_outcome();
}

}  // namespace zelv::platform

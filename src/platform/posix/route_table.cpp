#include "platform/route_table.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/os_error.h"

namespace zelv::platform {

Result<RouteTable> read_route_table(Millis) {
    const char* path = "/proc/net/route";
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno_error(errno, std::string("opening ") + path);
    RouteTable table{RouteTableForm::kernel, {}};
    char buf[16384];
    for (;;) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n > 0) {
            table.text.append(buf, static_cast<std::size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            const int err = errno;
            close(fd);
            return errno_error(err, std::string("reading ") + path);
        }
    }
    close(fd);
    return table;
}

}  // namespace zelv::platform

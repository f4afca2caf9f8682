/*
 * Returns the kernel's route listing whole and unparsed, marked with its form; the time limit is
 * ignored.
 */
#include "platform/route_table.h"

#include "platform/files.h"

namespace zelv::platform {

Result<RouteTable> read_route_table(Millis) {
    auto text = read_file("/proc/net/route");
    if (!text) return std::move(text).error();
    return RouteTable{RouteTableForm::kernel, std::move(*text)};
}

}  // namespace zelv::platform

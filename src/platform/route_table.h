#pragma once
// The system's IPv4 route table, as the system tells it.
#include <cstdint>
#include <string>

#include "core/clock.h"
#include "core/result.h"

namespace zelv::platform {

enum class RouteTableForm : std::uint8_t {
    route_print,  // Windows: the output of the system folder's "route print -4"
    kernel,       // Linux: /proc/net/route
};

struct RouteTable {
    RouteTableForm form = RouteTableForm::route_print;
    std::string text;
};

// `time_limit` bounds the route tool where one runs.
Result<RouteTable> read_route_table(Millis time_limit);

}  // namespace zelv::platform

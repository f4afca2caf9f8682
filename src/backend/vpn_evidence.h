#pragma once
// Readers for what other programs tell the other-VPN search: the route table and the WARP
// client's status. They read outside output, so any bytes are safe to hand them.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/net_adapters.h"

namespace zelv {

// The interface of a default route: by its address (Windows prints that) or by its name
// (the Linux kernel's table).
using RouteInterface = std::variant<Ipv4, std::string>;

// Dotted decimal, four numbers of 0 to 255 without leading zeros.
std::optional<Ipv4> parse_ipv4(std::string_view text);

// The interfaces of the default and split-default routes in the output of "route print -4",
// in order of appearance (repeats kept). A route line has the fields destination, netmask,
// gateway, interface and metric, destination and netmask each 0.0.0.0 or 128.0.0.0. The
// gateway may be more than one word, as some languages print "On-link"; a line of more
// than five fields therefore counts only when it ends in a decimal metric.
std::vector<RouteInterface> route_print_interfaces(std::string_view output);

// The same from the kernel's table as /proc/net/route shows it (addresses in hexadecimal,
// in this machine's byte order).
std::vector<RouteInterface> kernel_route_interfaces(std::string_view table);

// Whether the output of "warp-cli status" says the client is on: a line, trimmed, begins
// "Status update: " and the rest, trimmed, is not "disconnected" in any ASCII case.
bool warp_connected(std::string_view status_output);

}  // namespace zelv

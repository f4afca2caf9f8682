#pragma once
#include <string_view>

namespace zelv {

// True for an IPv6 address in standard text form: eight groups of one to four hex digits,
// or fewer with one "::", optionally ending in a dotted IPv4 address. No zone suffix.
bool is_ipv6_text(std::string_view text);

// True for a dotted IPv4 address: four decimal parts 0 to 255 without leading zeros.
bool is_ipv4_text(std::string_view text);

}  // namespace zelv

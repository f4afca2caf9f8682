#pragma once
// The computer's network adapters, as the other-VPN search reads them.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/result.h"

namespace zelv {

using Ipv4 = std::array<std::uint8_t, 4>;

struct Adapter {
    std::string name;                // the adapter's friendly name
    std::string description;         // empty when the system gives none
    std::optional<Ipv4> ipv4;        // its first IPv4 unicast address
    bool operator==(const Adapter&) const = default;
};

namespace platform {

// In the system's order, loopback adapters left out.
Result<std::vector<Adapter>> list_adapters();

}  // namespace platform
}  // namespace zelv

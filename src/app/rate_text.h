#pragma once
// Every rate either program shows, as a short number and a unit. In src/app because the
// tray shows rates too and must not depend on the window's drawing layer.
#include <string>
#include <string_view>

namespace zelv {

struct RateText {
    std::string number;     // fixed-point, no thousands separator
    std::string_view unit;  // "Gbit/s", "Mbit/s" or "kbit/s"
    bool operator==(const RateText&) const = default;
};

// Below 1000 bit/s, negative and non-finite rates show as "0" "Mbit/s".
RateText format_rate(double bps);

}  // namespace zelv

#include "app/rate_text.h"

#include <charconv>
#include <cmath>

namespace zelv {

namespace {

// The nearest decimal with `decimals` digits after the point, independent of the locale.
std::string fixed(double value, int decimals) {
    char buf[400];  // room for the largest double in fixed notation
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    return std::string(buf, res.ptr);
}

}  // namespace

RateText format_rate(double bps) {
    // The unit comes from the raw value, before rounding. +inf would print as "inf".
    if (!std::isfinite(bps) || !(bps >= 1e3)) return {"0", "Mbit/s"};
    if (bps >= 1e9) return {fixed(bps / 1e9, 2), "Gbit/s"};
    if (bps >= 1e6) return {fixed(bps / 1e6, 1), "Mbit/s"};
    return {fixed(bps / 1e3, 0), "kbit/s"};
}

}  // namespace zelv

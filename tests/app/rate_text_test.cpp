/*
 * Checks that a bit rate is turned into a number and a unit as separate strings, with odd input
 * such as negative, infinite or NaN rates shown as zero.
 */
#include "app/rate_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace zelv {
namespace {

TEST(FormatRate, UnitFromTheRawValue) {
    constexpr double INF = std::numeric_limits<double>::infinity();
    struct Row {
        double bps;
        const char* number;
        const char* unit;
    };
    // The unit is picked before rounding, so 999'999 stays in kbit/s and prints as "1000" instead
    // of moving up to "1.0" Mbit/s. Decimals grow with the unit: none for kbit/s, one for Mbit/s,
    // two for Gbit/s. Below 1000 the result is "0" Mbit/s, so 999.999 does not round up to 1
    // kbit/s.
    const Row rows[] = {
        {0, "0", "Mbit/s"},
        {999, "0", "Mbit/s"},
        {999.999, "0", "Mbit/s"},
        {-5, "0", "Mbit/s"},
        {-1e12, "0", "Mbit/s"},
        {1000, "1", "kbit/s"},
        {1499, "1", "kbit/s"},
        {999'999, "1000", "kbit/s"},
        {1'000'000, "1.0", "Mbit/s"},
        {12'345'678, "12.3", "Mbit/s"},
        {999'999'999, "1000.0", "Mbit/s"},
        {1'000'000'000, "1.00", "Gbit/s"},
        {1'500'000'000, "1.50", "Gbit/s"},
        {1'234'567'890'123, "1234.57", "Gbit/s"},  // no thousands separator
        {std::numeric_limits<double>::quiet_NaN(), "0", "Mbit/s"},
        {INF, "0", "Mbit/s"},
        {-INF, "0", "Mbit/s"},
    };
    for (const auto& row : rows) {
        const RateText got = format_rate(row.bps);
        EXPECT_EQ(got.number, row.number) << row.bps;
        EXPECT_EQ(got.unit, row.unit) << row.bps;
    }
    // Absurd rates still print whole: 1e291 has 292 digits, then ".00".
    EXPECT_EQ(format_rate(1e300).number.size(), 295u);
}

}  // namespace
}  // namespace zelv

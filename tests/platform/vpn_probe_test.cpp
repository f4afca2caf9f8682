// The system sources of the other-VPN search, on whatever machine the tests run.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/net_adapters.h"
#include "platform/period_wait.h"
#include "platform/route_table.h"

namespace zelv {
namespace {

TEST(ListAdapters, SucceedsAndLeavesOutLoopback) {
    const auto adapters = platform::list_adapters();
    ASSERT_TRUE(adapters) << adapters.error().to_string();
    for (const auto& a : *adapters) {
        EXPECT_FALSE(a.name.empty());
        if (a.ipv4) {
            EXPECT_NE((*a.ipv4)[0], 127) << a.name;
        }
    }
}

TEST(ReadRouteTable, GivesTheSystemsOwnForm) {
    const auto table = platform::read_route_table(std::chrono::seconds(30));
#ifdef _WIN32
    // Wine has no route tool; Windows has.
    if (!table) {
        EXPECT_TRUE(table.error().has_io_kind(IoKind::not_found)) << table.error().to_string();
        return;
    }
    EXPECT_EQ(table->form, platform::RouteTableForm::route_print);
#else
    ASSERT_TRUE(table) << table.error().to_string();
    EXPECT_EQ(table->form, platform::RouteTableForm::kernel);
    // rfind with position 0 can match only at the start, so 0 means the text begins with the
    // header word.
    EXPECT_EQ(table->text.rfind("Iface", 0), 0u);
#endif
}

TEST(WaitPeriod, WaitsAtLeastThePeriod) {
    const auto start = std::chrono::steady_clock::now();
    platform::wait_period(Millis(20));
    EXPECT_GE(std::chrono::steady_clock::now() - start, Millis(20));
}

}  // namespace
}  // namespace zelv

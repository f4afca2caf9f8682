/*
 * Checks the text parsers behind the search for other VPNs. parse_ipv4 reads one address,
 * route_print_interfaces and kernel_route_interfaces pull the interfaces of default routes out of
 * a Windows or Linux table, and warp_connected reads the WARP client's answer. None of them
 * reports an error: input that does not fit gives an empty result or false. The tables therefore
 * hold many near misses, each wrong in one small way.
 */
#include "backend/vpn_evidence.h"

#include <gtest/gtest.h>

#include "vpn_fixtures.h"

namespace zelv {
namespace {

// Builds the expected list, turning each address into a RouteInterface, which can also hold a name
// as in the kernel test.
std::vector<RouteInterface> via(std::initializer_list<Ipv4> addresses) {
    return {addresses.begin(), addresses.end()};
}

// An address is exactly four parts of plain digits from 0 to 255, with no sign and no leading
// zero. A lone 0 is fine, 255 is the last value taken and 256 is refused.
TEST(ParseIpv4, DottedDecimalOnly) {
    struct Case {
        const char* text;
        std::optional<Ipv4> address;
    };
    const Case cases[] = {
        {"10.8.0.2", Ipv4{10, 8, 0, 2}},
        {"255.255.255.255", Ipv4{255, 255, 255, 255}},
        {"0.0.0.0", Ipv4{0, 0, 0, 0}},
        {"10.8.0.256", std::nullopt},
        {"10.8.0", std::nullopt},
        {"10.8.0.2.1", std::nullopt},
        {"10.8.0.2.", std::nullopt},
        {"010.8.0.2", std::nullopt},  // leading zeros read as octal elsewhere: refused
        {"10..0.2", std::nullopt},
        {"10.8.0.+2", std::nullopt},
        {"On-link", std::nullopt},
        {"1000.8.0.2", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_ipv4(c.text), c.address) << c.text;
}

TEST(RoutePrintInterfaces, ReadsDefaultAndSplitDefaultRoutesOfTheActiveTable) {
    // The persistent default route has four fields; the header has six.
    EXPECT_EQ(route_print_interfaces(windows_lines(ROUTE_PRINT_WITH_VPN)),
              via({{192, 168, 1, 23}, {10, 5, 0, 2}, {10, 5, 0, 2}}));
}

TEST(RoutePrintInterfaces, ReadsAnOnLinkGatewayOfTwoWords) {
    // "Auf Verbindung" makes six fields of the usual five, so the interface can no longer be found
    // by counting from the left.
    EXPECT_EQ(route_print_interfaces(windows_lines(ROUTE_PRINT_GERMAN_FULL_TUNNEL)),
              via({{192, 168, 1, 23}, {10, 5, 0, 2}}));
}

// With five fields the fourth is the interface and the metric is not looked at. With more, the
// last field must be all digits and the one before it is the interface, however many words the
// gateway has. Fewer than five give nothing.
TEST(RoutePrintInterfaces, TakesTheInterfaceBeforeANumericMetricWhateverTheGateway) {
    struct Case {
        const char* line;
        std::vector<RouteInterface> found;
    };
    const Case cases[] = {
        {"0.0.0.0 0.0.0.0 10.1.0.1 10.8.0.2 25", via({{10, 8, 0, 2}})},
        {"  0.0.0.0\t0.0.0.0   On-link  10.8.0.2  5  ", via({{10, 8, 0, 2}})},
        {"0.0.0.0\xC2\xA0" "0.0.0.0\xE3\x80\x80On-link 10.8.0.2 5", via({{10, 8, 0, 2}})},  // Unicode spaces
        {"128.0.0.0 128.0.0.0 On-link 10.8.0.2 5", via({{10, 8, 0, 2}})},
        {"0.0.0.0 0.0.0.0 10.1.0.1 10.8.0.2 x", via({{10, 8, 0, 2}})},  // five fields: the metric unread
        {"0.0.0.0 0.0.0.0 Auf Verbindung 10.8.0.2 5", via({{10, 8, 0, 2}})},
        {"0.0.0.0 0.0.0.0 En v\xEF\xBF\xBDnculo 10.8.0.2 5", via({{10, 8, 0, 2}})},  // an OEM byte, replaced
        {"128.0.0.0 128.0.0.0 a b c 10.8.0.2 0005", via({{10, 8, 0, 2}})},
        {"0.0.0.0 0.0.0.0 10.1.0.1 10.8.0.2", {}},             // 4 fields
        {"0.0.0.0 0.0.0.0 10.1.0.1 10.8.0.2 25 x", {}},        // the last field is no metric
        {"0.0.0.0 0.0.0.0 Auf Verbindung 10.8.0.2 -5", {}},
        {"0.0.0.0 0.0.0.0 Auf Verbindung 10.8.0.2 5.0", {}},
        {"0.0.0.0 0.0.0.0 Auf Verbindung 10.8.0.2 25 26", {}},  // no address before the metric
        {"0.0.0.0 0.0.0.0 Auf Verbindung 5", {}},
        {"0.0.0.0 0.0.0.0 10.1.0.1 10.8.0.256 25", {}},        // no address
        {"0.0.0.0 0.0.0.0 10.1.0.1 On-link 25", {}},
        {"10.5.0.0 255.255.255.0 On-link 10.5.0.2 261", {}},   // no default route
        {"0.0.0.0 255.0.0.0 On-link 10.5.0.2 261", {}},
        {"00.0.0.0 0.0.0.0 10.1.0.1 10.8.0.2 25", {}},         // the text itself must match
    };
    for (const auto& c : cases) EXPECT_EQ(route_print_interfaces(c.line), c.found) << c.line;
}

TEST(KernelRouteInterfaces, ReadsDefaultAndSplitDefaultRoutes) {
    // The kernel prints addresses as hex with the bytes reversed, so 00000080 is 128.0.0.0. Both
    // wg0 lines have that mask, which makes them the two halves of a split default route.
    const std::vector<RouteInterface> want = {std::string("eth0"), std::string("wg0"), std::string("wg0")};
    EXPECT_EQ(kernel_route_interfaces(KERNEL_ROUTES_WITH_VPN), want);
    // The G is not a hex digit, so the line is skipped instead of being read as zero.
    EXPECT_TRUE(kernel_route_interfaces("eth0\t0000000G\t0\t0\t0\t0\t0\t00000000\n").empty());
    // This line has seven fields and ends before the mask, which is the eighth.
    EXPECT_TRUE(kernel_route_interfaces("eth0\t00000000\t0\t0\t0\t0\t0\n").empty());
}

// A line counts when it starts with "Status update: ", after leading spaces, and some other word
// than "disconnected" follows. The start must match in case and include the space, while the word
// is compared without regard to case. "Connecting" therefore counts as connected.
TEST(WarpConnected, OnlyAStatusLineThatIsNotDisconnected) {
    struct Case {
        const char* output;
        bool connected;
    };
    const Case cases[] = {
        {"Status update: Connected\n", true},
        {"Success\r\n  Status update: Connected  \r\nReason: ...\r\n", true},
        {"Status update: Connecting", true},
        {"Status update: Disconnected\nReason: Manual Disconnection\n", false},
        {"Status update:   DISCONNECTED  ", false},
        {"status update: Connected", false},
        {"Status update:Connected", false},
        {"Status update: ", false},
        {"Status: Connected", false},
        {"", false},
        {"Status update: Disconnected\nStatus update: Connected\n", true},  // any line
    };
    for (const auto& c : cases) EXPECT_EQ(warp_connected(c.output), c.connected) << c.output;
}

}  // namespace
}  // namespace zelv

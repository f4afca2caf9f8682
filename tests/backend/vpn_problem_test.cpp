/*
 * Checks the warning built from a list of VPN product names: the sentence that joins them, and the
 * advice that goes with it. The two advice texts are spelled out in full, so a change of wording
 * must be made here as well.
 */
#include "backend/vpn_problem.h"

#include <gtest/gtest.h>

namespace zelv {
namespace {

constexpr const char* TWO_VPNS =
    "Two VPNs at once can fight over your internet. Turn it off before you connect for the best result. If your "
    "internet stops, Zelvane turns itself off.";
constexpr const char* WARP_NEXT =
    "It can stop other VPNs working a few minutes after they connect. Turn it off before you connect for the best "
    "result. If your internet stops, Zelvane turns itself off.";

// The verb follows the count of names, and a repeated name is neither merged nor dropped. One
// exact "Cloudflare WARP" switches the advice for the whole list, even in second place.
TEST(OtherVpnProblem, NamesTheProductsWithTheRightVerbAndAdvice) {
    struct Case {
        std::vector<std::string> names;
        const char* what;
        const char* next;
    };
    const Case cases[] = {
        {{"NordVPN"}, "NordVPN is on.", TWO_VPNS},
        {{"NordVPN", "Mullvad"}, "NordVPN and Mullvad are on.", TWO_VPNS},
        {{"A", "B", "C"}, "A, B and C are on.", TWO_VPNS},
        {{"WireGuard", "WireGuard"}, "WireGuard and WireGuard are on.", TWO_VPNS},
        {{"Tailscale", "Cloudflare WARP"}, "Tailscale and Cloudflare WARP are on.", WARP_NEXT},
        {{"cloudflare warp"}, "cloudflare warp is on.", TWO_VPNS},  // only the exact name
    };
    for (const auto& c : cases) {
        const auto p = other_vpn_problem(c.names);
        // Leaves the test on an empty answer, since the next line dereferences it.
        ASSERT_TRUE(p);
        EXPECT_EQ(*p, (Problem{"other_vpn", c.what, c.next, ""}));
    }
    EXPECT_EQ(other_vpn_problem({}), std::nullopt);
}

}  // namespace
}  // namespace zelv

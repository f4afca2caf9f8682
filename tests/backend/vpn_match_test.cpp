/*
 * Tables of adapter texts drive two lookups: whether an adapter counts as a tunnel, and which VPN
 * product its text names. Each row carries the text to look up, the expected answer and a reason
 * that is printed when the check fails. The rows do not depend on one another, so a new case can
 * go anywhere in its table.
 */
#include "backend/vpn_match.h"

#include <gtest/gtest.h>

namespace zelv {
namespace {

// The two ways of matching treat case differently: "WG0" fails the prefix "wg", while "Hyper-V" is
// found as a word in any case. The last row but one is searched as "Hyper -V Switch", where the
// joining space breaks the word.
TEST(IsTunnelAdapter, ByNamePrefixOrByWordInNameOrDescription) {
    struct Case {
        const char* name;
        const char* description;
        bool tunnel;
        const char* why;
    };
    const Case cases[] = {
        {"wg0", "", true, "prefix"},
        {"lo", "", true, "prefix is the whole name"},
        {"tun3", "", true, "prefix"},
        {"br-4f2a", "", true, "prefix with its dash"},
        {"WG0", "", false, "prefixes are case-sensitive"},
        {"Ethernet", "Intel(R) Ethernet Connection I219-V", false, "nothing matches"},
        {"Ethernet 2", "Hyper-V Virtual Ethernet Adapter", true, "word in the description, any case"},
        {"vEthernet (WSL)", "", true, "word in the name, any case"},
        {"Local Area Connection", "Wintun Userspace Tunnel", true, "wintun"},
        {"Zelvane", "", true, "the service's own adapter is a tunnel too"},
        {"Wi-Fi", "Realtek VPNx", true, "a word inside another word counts"},
        {"LOOPBAC\xE2\x84\xAA", "", true, "KELVIN SIGN lower-cases to k"},
        {"Hyper", "-V Switch", false, "name and description are joined by a space"},
        {"Local Area Connection", "", false, "Lo is no prefix: prefixes are case-sensitive"},
    };
    for (const auto& c : cases) EXPECT_EQ(is_tunnel_adapter(c.name, c.description), c.tunnel) << c.why;
}

// "Tailscale Tunnel (WireGuard)" holds two keywords, so the order of the product rows decides its
// answer; swapping those rows would give "WireGuard" and fail here.
TEST(VpnProduct, FirstMatchingRowWins) {
    struct Case {
        const char* text;
        std::optional<std::string> product;
        const char* why;
    };
    const Case cases[] = {
        {"NordLynx Tunnel", "NordVPN", "keyword in any case"},
        {"Tailscale Tunnel (WireGuard)", "Tailscale", "row 12 before row 13"},
        {"WireGuard Tunnel", "WireGuard", ""},
        {"PANGPS Virtual Ethernet", "GlobalProtect", "pangps is row 19"},
        {"TAP-Windows Adapter V9", "OpenVPN", "tap-windows"},
        {"Cloudflare WARP Interface Tunnel", "Cloudflare WARP", ""},
        {"Proton VPN Tunnel", "Proton VPN", "keyword with a space"},
        {"SURFSHAR\xE2\x84\xAA", "Surfshark", "KELVIN SIGN lower-cases to k"},
        {"Surfshar k", std::nullopt, "no match across a space"},
        {"Intel(R) Wi-Fi 6 AX201", std::nullopt, ""},
        {"", std::nullopt, ""},
    };
    // The text is printed along with the reason because some reasons are empty.
    for (const auto& c : cases) EXPECT_EQ(vpn_product(c.text), c.product) << c.text << " " << c.why;
}

}  // namespace
}  // namespace zelv

#pragma once
// What marks an adapter or a program as another VPN, and which product it is.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zelv {

// Name beginnings of tunnel and virtual adapters (case-sensitive).
inline constexpr std::array<std::string_view, 23> TUNNEL_NAME_PREFIXES = {
    "lo", "utun", "tun", "tap", "wg", "gif", "stf", "awdl", "llw", "ap", "br-", "anpi",
    "bridge", "docker", "veth", "virbr", "vmnet", "vboxnet", "tailscale", "zt", "zelv", "ipsec", "pdp_ip",
};

// Lower-case words that mark a tunnel or virtual adapter anywhere in its name or description.
inline constexpr std::array<std::string_view, 11> TUNNEL_WORDS = {
    "vethernet", "hyper-v", "loopback", "virtual", "vpn", "wireguard", "tailscale", "wintun", "cloudflare", "wsl",
    "zelvane",
};

struct VpnProductRow {
    std::string_view keyword;  // lower case
    std::string_view product;  // as the user sees it
};

// The first row whose keyword occurs wins, so the order matters: "tailscale" comes before
// "wireguard" (Tailscale runs on WireGuard), "pangps" before "pangp".
inline constexpr std::array<VpnProductRow, 25> VPN_PRODUCTS = {{
    {"cloudflare", "Cloudflare WARP"},
    {"warp-svc", "Cloudflare WARP"},
    {"nordvpn", "NordVPN"},
    {"nordlynx", "NordVPN"},
    {"expressvpn", "ExpressVPN"},
    {"surfshark", "Surfshark"},
    {"protonvpn", "Proton VPN"},
    {"proton vpn", "Proton VPN"},
    {"mullvad", "Mullvad"},
    {"pia-daemon", "Private Internet Access"},
    {"private internet access", "Private Internet Access"},
    {"tailscale", "Tailscale"},
    {"wireguard", "WireGuard"},
    {"openvpn", "OpenVPN"},
    {"tap-windows", "OpenVPN"},
    {"vpnagentd", "Cisco Secure Client"},
    {"anyconnect", "Cisco Secure Client"},
    {"cisco secure", "Cisco Secure Client"},
    {"pangps", "GlobalProtect"},
    {"pangp", "GlobalProtect"},
    {"globalprotect", "GlobalProtect"},
    {"forticlient", "FortiClient"},
    {"fortinet", "FortiClient"},
    {"fortissl", "FortiClient"},
    {"zscaler", "Zscaler"},
}};

// The name for a tunnel adapter that no keyword names.
inline constexpr std::string_view ANOTHER_VPN = "Another VPN";

// The product whose client the search asks as well, and whose notice differs.
inline constexpr std::string_view CLOUDFLARE_WARP = "Cloudflare WARP";

bool is_tunnel_adapter(std::string_view name, std::string_view description);

// The product of the first row whose keyword occurs in the lower-cased text.
std::optional<std::string> vpn_product(std::string_view text);

}  // namespace zelv

#pragma once
// Route tables as the systems print them, for the other-VPN search tests.
#include <string>
#include <string_view>

namespace zelv {

// "route print -4" on Windows with NordLynx up (10.5.0.2) beside Ethernet (192.168.1.23).
inline constexpr std::string_view ROUTE_PRINT_WITH_VPN = R"(===========================================================================
Interface List
 12...00 15 5d 01 02 03 ......Intel(R) Ethernet Connection I219-V
 23...........................NordLynx Tunnel
  1...........................Software Loopback Interface 1
===========================================================================

IPv4 Route Table
===========================================================================
Active Routes:
Network Destination        Netmask          Gateway       Interface  Metric
          0.0.0.0          0.0.0.0      192.168.1.1     192.168.1.23     25
          0.0.0.0        128.0.0.0         On-link          10.5.0.2      5
         10.5.0.0    255.255.255.0         On-link          10.5.0.2    261
         10.5.0.2  255.255.255.255         On-link          10.5.0.2    261
        127.0.0.0        255.0.0.0         On-link         127.0.0.1    331
        128.0.0.0        128.0.0.0         On-link          10.5.0.2      5
      192.168.1.0    255.255.255.0         On-link      192.168.1.23    281
        224.0.0.0        240.0.0.0         On-link         127.0.0.1    331
  255.255.255.255  255.255.255.255         On-link      192.168.1.23    281
===========================================================================
Persistent Routes:
  Network Address          Netmask  Gateway Address  Metric
          0.0.0.0          0.0.0.0      192.168.1.1  Default
===========================================================================
)";

// The same machine on German Windows with NordLynx as a full tunnel: its default route is
// on-link, which German prints as two words. (Made here to the pattern of the English
// table; the Persistent Routes section lists none.)
inline constexpr std::string_view ROUTE_PRINT_GERMAN_FULL_TUNNEL = R"(===========================================================================
Schnittstellenliste
 12...00 15 5d 01 02 03 ......Intel(R) Ethernet Connection I219-V
 23...........................NordLynx Tunnel
  1...........................Software Loopback Interface 1
===========================================================================

IPv4-Routentabelle
===========================================================================
Aktive Routen:
     Netzwerkziel    Netzwerkmaske          Gateway    Schnittstelle Metrik
          0.0.0.0          0.0.0.0      192.168.1.1     192.168.1.23     35
          0.0.0.0          0.0.0.0   Auf Verbindung         10.5.0.2      5
         10.5.0.0    255.255.255.0   Auf Verbindung         10.5.0.2    261
        127.0.0.0        255.0.0.0   Auf Verbindung        127.0.0.1    331
      192.168.1.0    255.255.255.0   Auf Verbindung     192.168.1.23    291
===========================================================================
Ständige Routen:
  Keine
)";

// /proc/net/route with a WireGuard tunnel's split default routes beside Ethernet.
inline constexpr std::string_view KERNEL_ROUTES_WITH_VPN =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
    "eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
    "wg0\t00000000\t00000000\t0001\t0\t0\t0\t00000080\t0\t0\t0\n"
    "wg0\t00000080\t00000000\t0001\t0\t0\t0\t00000080\t0\t0\t0\n"
    "eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";

// Windows ends its lines with CR LF.
inline std::string windows_lines(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

}  // namespace zelv

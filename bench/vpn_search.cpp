// The pure work of one other-VPN pass: reading a route table and matching adapters.
#include <benchmark/benchmark.h>

#include "backend/vpn_detect.h"
#include "backend/vpn_match.h"

namespace {

// A busy table: a VPN's split routes among many on-link routes, CR LF as Windows ends lines.
std::string busy_route_print() {
    std::string text = "===========================================================================\r\n"
                       "Active Routes:\r\n"
                       "Network Destination        Netmask          Gateway       Interface  Metric\r\n"
                       "          0.0.0.0          0.0.0.0      192.168.1.1     192.168.1.23     25\r\n"
                       "          0.0.0.0        128.0.0.0         On-link          10.5.0.2      5\r\n"
                       "        128.0.0.0        128.0.0.0         On-link          10.5.0.2      5\r\n";
    for (int i = 0; i < 200; ++i) {
        text += "      10.20." + std::to_string(i) + ".0    255.255.255.0         On-link      192.168.1.23    281\r\n";
    }
    return text;
}

void route_print_reading(benchmark::State& state) {
    const std::string text = busy_route_print();
    for (auto _ : state) benchmark::DoNotOptimize(zelv::route_print_interfaces(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(route_print_reading);

// The sources are lambdas over fixed data, so no system query is timed. They capture adapters and
// text by reference, so both must outlive the loop.
void detection_pass(benchmark::State& state) {
    using namespace zelv;
    const std::string text = busy_route_print();
    std::vector<Adapter> adapters = {{"Ethernet", "Intel(R) Ethernet Connection I219-V", Ipv4{192, 168, 1, 23}},
                                     {"Wi-Fi", "Intel(R) Wi-Fi 6 AX201 160MHz", Ipv4{192, 168, 1, 24}},
                                     {"NordLynx", "NordLynx Tunnel", Ipv4{10, 5, 0, 2}}};
    VpnSources sources;
    sources.list_adapters = [&] { return Result<std::vector<Adapter>>(adapters); };
    // The table is parsed anew whenever the pass asks for routes, so that parsing counts towards
    // the measured time, as does the copy of the adapter list.
    sources.default_routes = [&] { return Result<std::vector<RouteInterface>>(route_print_interfaces(text)); };
    sources.warp_status = [] { return std::optional<Result<std::string>>(std::string("Status update: Connected")); };
    for (auto _ : state) benchmark::DoNotOptimize(detect_other_vpns(sources));
}
BENCHMARK(detection_pass);

// One iteration makes both calls, so the reported time is their sum.
void product_matching(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(zelv::vpn_product("Intel(R) Wi-Fi 6 AX201 160MHz"));
        benchmark::DoNotOptimize(zelv::is_tunnel_adapter("Wi-Fi", "Intel(R) Wi-Fi 6 AX201 160MHz"));
    }
}
BENCHMARK(product_matching);

}  // namespace

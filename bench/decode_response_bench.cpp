// The lenient reply reader against a plain DOM parse of the same bytes.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "backend/decode_response.h"

namespace {

// The index picks kind and tier together, and a link is down when it is a multiple of 3. For i = 5
// this gives wifi, secondary, up, and an rtt_ms of 23.250000, since std::to_string prints a double
// with six decimals.
std::string link_json(int i) {
    static const char* const kinds[] = {"ethernet", "wifi", "cellular", "unknown"};
    static const char* const tiers[] = {"primary", "secondary", "backup", "off"};
    return R"({"name":"if)" + std::to_string(i) + R"(","label":"Connection )" + std::to_string(i) + R"(","kind":")" +
           kinds[i % 4] + R"(","tier":")" + tiers[i % 4] + R"(","has_route":true,"up":)" +
           (i % 3 ? "true" : "false") + R"(,"rtt_ms":)" + std::to_string(18.25 + i % 50) + R"(,"loss":0.0125,)" +
           R"("down_bps":)" + std::to_string(41250000 + i) + R"(,"up_bps":)" + std::to_string(8125000.5 + i) + "}";
}

std::string status_reply(int links) {
    std::string out =
        R"({"result":"ok","status":{"version":"0.2.13","state":"connected","server":"vpn.example.net:7400",)"
        R"("has_key":true,"mode":"streaming","latency_ms":23,"tunnel_addr":"10.7.0.2","tun":"zelv0","error":null,)"
        R"("problem":{"slug":"slow_link","what":"One connection is slow.","next":"Move closer to the router.",)"
        R"("detail":"wlan0 loses 4% of its packets."},"site":"desk-pc","waiting":false,"uptime_s":86400,)"
        R"("retry_in_s":null,"vpns":["NordVPN","Mullvad"],"down_bps":165000000.5,"up_bps":32500000,"links":[)";
    for (int i = 0; i < links; ++i) {
        // JSON allows no comma after the last element, so each link but the first brings its own.
        if (i > 0) out += ",";
        out += link_json(i);
    }
    // Closes, in this order, the links array, the status object and the reply.
    return out + "]}}";
}

// Close to 1 MiB, the most the programs take for one reply.
std::string large_reply() {
    // Doubling gets near the size in few steps, then steps of 64 links refine it. Each loop
    // measures the next size before taking it, so the result stays under 1,040,000 bytes and thus
    // under 1 MiB (1,048,576).
    int links = 1;
    while (status_reply(links * 2).size() < 1000000) links *= 2;
    while (status_reply(links + 64).size() < 1040000) links += 64;
    return status_reply(links);
}

// Built on the first call and kept. The benchmarks call this before their timing loop starts, so
// building the text is not measured.
const std::string& typical() {
    static const std::string text = status_reply(4);
    return text;
}
const std::string& large() {
    static const std::string text = large_reply();
    return text;
}

void decode(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        auto decoded = zelv::decode_response(text);
        // A refused reply is reported as an error, so that the cost of a rejection does not pass
        // for a decoding time.
        if (!decoded.ok()) state.SkipWithError(decoded.error().to_string().c_str());
        benchmark::DoNotOptimize(decoded);
    }
    // Total bytes read, from which the library reports a throughput that can be compared between
    // the two text sizes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void dom_parse(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        auto value = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_decode_typical(benchmark::State& state) { decode(state, typical()); }
void BM_dom_parse_typical(benchmark::State& state) { dom_parse(state, typical()); }
void BM_decode_large(benchmark::State& state) { decode(state, large()); }
void BM_dom_parse_large(benchmark::State& state) { dom_parse(state, large()); }

BENCHMARK(BM_decode_typical);
BENCHMARK(BM_dom_parse_typical);
BENCHMARK(BM_decode_large)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_dom_parse_large)->Unit(benchmark::kMillisecond);

}  // namespace

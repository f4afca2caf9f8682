#pragma once
// What the service reports: Status with its Links, Problem notices, and the enumerations
// with their wire words. Plain values: copies share nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zelv {

enum class ConnState : std::uint8_t { disconnected, connecting, connected, reconnecting, paused };
enum class Mode : std::uint8_t { speed, streaming, redundant, failover };
enum class Tier : std::uint8_t { primary, secondary, backup, off };
enum class LinkKind : std::uint8_t { ethernet, wifi, cellular, unknown };

struct Problem {
    std::string slug;
    std::string what;
    std::string next;
    std::string detail;  // empty when there is none
    bool operator==(const Problem&) const = default;
};

struct Link {
    std::string name;
    std::optional<std::string> label;
    LinkKind kind = LinkKind::unknown;
    Tier tier = Tier::primary;
    bool has_route = false;
    bool up = false;
    double rtt_ms = 0;
    double loss = 0;
    double down_bps = 0;
    double up_bps = 0;
    bool operator==(const Link&) const = default;
};

// Default-constructed, this is the empty Status both programs start with.
struct Status {
    std::string version;
    ConnState state = ConnState::disconnected;
    std::string server;
    bool has_key = false;
    Mode mode = Mode::streaming;
    std::uint16_t latency_ms = 0;
    std::string tunnel_addr;
    std::optional<std::string> tun;
    std::optional<std::string> error;
    std::optional<Problem> problem;
    std::string site;
    bool waiting = false;
    std::optional<std::uint64_t> uptime_s;
    std::optional<std::uint64_t> retry_in_s;
    std::vector<std::string> vpns;
    double down_bps = 0;
    double up_bps = 0;
    std::vector<Link> links;
    bool operator==(const Status&) const = default;
};

}  // namespace zelv

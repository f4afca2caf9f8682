/*
 * Plays a service in memory: commands and steps change one Status model, and the results wait in
 * two queues, statuses for take_status and events for pop_event. No thread runs here, so the
 * simulation moves only inside calls. take_status makes a step once its queue is empty and
 * DEMO_STEP has passed, while the constructor, a disconnect and the other-VPN scenes step at once.
 * Pairing and connecting finish after a countdown of steps, so the owner has to keep calling
 * take_status to see them end.
 */
#include "app/demo_backend.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "proto/pair_code.h"

namespace zelv {

namespace {

// The speed uses freq_a and freq_b in this order and the round trip swaps them, so the two figures
// do not rise and fall together.
struct KindWave {
    double base_mbps;  // B
    double freq_a;
    double freq_b;
    double base_rtt_ms;  // R
};

// Indexed by LinkKind: ethernet, wifi, cellular, unknown.
constexpr std::array<KindWave, 4> KIND_WAVES{{
    {312, 0.21, 0.53, 11},
    {186, 0.34, 0.77, 19},
    {64, 0.46, 1.1, 48},
    {64, 0.46, 1.1, 48},
}};

// The slow swell that every simulated figure rides on, about 0.28 to 1.0.
double wave(double f, double g, double m) {
    // The three amplitudes add up to 0.5 around a centre of 0.5, so no input takes the result
    // outside 0 to 1.
    return ((0.28 * std::sin(f * m) + 0.5) + 0.14 * std::sin(g * m + 1.3)) + 0.08 * std::sin(f * (2.7 * m) + 0.4);
}

// Backup and off links carry nothing, and neither does a link without a route: en6 is primary but
// stays down for that reason.
bool carries(const Link& link) {
    return link.has_route && (link.tier == Tier::primary || link.tier == Tier::secondary);
}

Link demo_link(const char* name, const char* label, LinkKind kind, Tier tier, bool has_route) {
    Link link;
    link.name = name;
    link.label = label;
    link.kind = kind;
    link.tier = tier;
    link.has_route = has_route;
    return link;
}

struct DemoCode {
    std::string_view code;
    PairOutcome outcome;
};

// The codes are compared with the output of format_pair_code, so each must be written in that
// display form.
constexpr std::array<DemoCode, 7> DEMO_CODES{{
    {DEMO_CODE_SUCCESS, PairSuccess{false}},
    {DEMO_CODE_WAITING, PairSuccess{true}},
    {DEMO_CODE_EXPIRED, PairFailure{PairFailureKind::expired, 0}},
    {DEMO_CODE_USED, PairFailure{PairFailureKind::used, 0}},
    {DEMO_CODE_LOCKED, PairFailure{PairFailureKind::locked, 0}},
    {DEMO_CODE_BUSY, PairFailure{PairFailureKind::busy, 0}},
    {DEMO_CODE_TAMPERED, PairFailure{PairFailureKind::tampered, 0}},
}};

}  // namespace

// The order of the checks decides: a malformed code is refused whatever the server, and a server
// name containing "nowhere" or "blocked" fails even with the success code.
PairOutcome demo_pair_outcome(std::string_view server, std::string_view code) {
    const auto parsed = parse_pair_code(code);
    if (!parsed) return PairFailure{PairFailureKind::bad_code, 0};
    if (server.find("nowhere") != std::string_view::npos) return PairFailure{PairFailureKind::no_server, 0};
    if (server.find("blocked") != std::string_view::npos) return PairFailure{PairFailureKind::no_answer, 0};
    const std::string shown = format_pair_code(*parsed);
    for (const auto& demo : DEMO_CODES) {
        if (demo.code == shown) return demo.outcome;
    }
    return PairFailure{PairFailureKind::wrong, 3};
}

Problem self_check_problem(std::string_view vpn_name) {
    return problem_new("self_check", "Your internet was not working through Zelvane, so we turned it off.",
                       std::string(vpn_name) +
                           " is on and may be blocking Zelvane. Turn it off and Zelvane tries again by itself.");
}

DemoBackend::DemoBackend(const Clock& clock) : clock_(&clock), last_tick_(clock.now()) {
    model_.state = ConnState::connected;
    model_.server = std::string(DEMO_SERVER);
    model_.has_key = true;
    model_.mode = Mode::streaming;
    model_.latency_ms = 200;
    model_.tunnel_addr = "10.99.0.2";
    model_.tun = "utun9";
    model_.uptime_s = 0;
    model_.links = {
        demo_link("en5", "USB Ethernet", LinkKind::ethernet, Tier::primary, true),
        demo_link("en0", "Wi-Fi", LinkKind::wifi, Tier::primary, true),
        demo_link("en7", "iPhone USB", LinkKind::cellular, Tier::secondary, true),
        demo_link("en6", "Thunderbolt Ethernet", LinkKind::ethernet, Tier::primary, false),
    };
    // Steps made ahead of time, each with its own snapshot, so the owner can draw a history at
    // once without waiting for the clock.
    for (std::uint32_t i = 0; i < DEMO_START_STEPS; ++i) {
        tick();
        queue_snapshot();
    }
}

void DemoBackend::tick() {
    tick_count_ += 1;
    const double m = tick_count_ * 0.5;

    // The test reads the count before lowering it. A request sent with 2 fails the test on the
    // first step, leaving 1, and is answered on the second.
    if (pending_pair_ && pending_pair_->countdown-- <= 1) {
        PendingPair answered = std::move(*std::exchange(pending_pair_, std::nullopt));
        deliver_pair_result(std::move(answered.outcome), std::move(answered.server));
    }

    // Zero means that no connect is under way. A Connect command sets 3 and is connected on the
    // third step; a pairing answered just above loses its first count in this same step, so it
    // connects two steps later.
    if (connect_countdown_ != 0 && --connect_countdown_ == 0) {
        model_.state = ConnState::connected;
        model_.uptime_s = 0;
    }

    // Runs after the state changes, so links come up in the step that connects, and before the
    // totals, which are made from the links' new figures.
    move_links(m);

    if (model_.mode == Mode::redundant) {
        // In redundant mode the total is the fastest link, not the sum: links at 200 and 150 Mbps
        // give 200.
        double fastest = 0;
        for (const auto& link : model_.links) fastest = std::max(fastest, link.down_bps);
        model_.down_bps = fastest;
        model_.up_bps = fastest * 0.18;
    } else {
        model_.down_bps = 0;
        model_.up_bps = 0;
        for (const auto& link : model_.links) {
            model_.down_bps += link.down_bps;
            model_.up_bps += link.up_bps;
        }
    }

    if (model_.uptime_s) model_.uptime_s = tick_count_ / 2;
}

void DemoBackend::move_links(double m) {
    // List order decides which link failover uses: en5 at first, then en0 if en5 is moved to
    // backup.
    const auto first_carrier = std::find_if(model_.links.begin(), model_.links.end(), carries);
    const double loss = wave(0.09, 0.2, m) * 0.002;
    const bool connected = model_.state == ConnState::connected;

    for (auto it = model_.links.begin(); it != model_.links.end(); ++it) {
        Link& link = *it;
        link.up = connected && carries(link);
        if (!link.up) {
            link.down_bps = link.up_bps = link.rtt_ms = link.loss = 0;
            continue;
        }
        const auto kind = static_cast<std::size_t>(link.kind);
        // A kind beyond the table takes the last row, the one for unknown, instead of reading past
        // the end.
        const KindWave& k = KIND_WAVES[kind < KIND_WAVES.size() ? kind : KIND_WAVES.size() - 1];
        const double w = wave(k.freq_a, k.freq_b, m);
        // With a wave of 0.5, ethernet gets 312 * 0.675 = 210.6 Mbps, stored as 210,600,000.
        link.down_bps = std::max(k.base_mbps * (w * 0.65 + 0.35), 1.0) * 1'000'000;
        // Failover uses one connection at a time.
        if (model_.mode == Mode::failover && it != first_carrier) link.down_bps = 0;
        // Taken from the speed after the failover line, so a standby link sends nothing either,
        // yet it stays up with a round trip and a loss.
        link.up_bps = link.down_bps * 0.18;
        link.rtt_ms = k.base_rtt_ms + wave(k.freq_b, k.freq_a, m) * 7;
        link.loss = loss;
    }
}

// Only a success changes the model; a failure leaves server, key and state alone and just queues
// its problem.
void DemoBackend::deliver_pair_result(PairOutcome outcome, std::string server) {
    if (const auto* success = std::get_if<PairSuccess>(&outcome)) {
        model_.server = std::move(server);
        model_.site = std::string(DEMO_SITE);
        model_.has_key = true;
        model_.state = ConnState::connecting;
        model_.waiting = success->waiting;
        // Waiting for approval stays connecting until a disconnect.
        connect_countdown_ = success->waiting ? 0 : 3;
        pending_events_.push_back(event::Paired{});
    } else {
        pending_events_.push_back(event::Problem{pair_problem(std::get<PairFailure>(outcome))});
    }
    queue_snapshot();
}

void DemoBackend::restart_disconnected() {
    // Older snapshots would otherwise still be handed out first and show the state before the
    // restart. The step that follows sets the links' figures to zero.
    snapshots_.clear();
    model_.state = ConnState::disconnected;
    model_.uptime_s.reset();
    tick();
    queue_snapshot();
}

void DemoBackend::add_other_vpn() {
    restart_disconnected();
    model_.vpns = {std::string(DEMO_OTHER_VPN)};
    // The restart has queued a snapshot already, so the owner sees the disconnect first and the
    // other VPN in the next status.
    queue_snapshot();
}

void DemoBackend::pause_for_other_vpn() {
    add_other_vpn();
    model_.state = ConnState::paused;
    // front() needs a non-empty list, which add_other_vpn has just ensured.
    model_.problem = self_check_problem(model_.vpns.front());
    queue_snapshot();
}

std::optional<Status> DemoBackend::take_status() {
    if (snapshots_.empty()) {
        const SteadyTime now = clock_->now();
        // A clock that went backwards counts as no time.
        if (now < last_tick_ || now - last_tick_ < DEMO_STEP) return std::nullopt;
        // Set to now rather than moved on by one DEMO_STEP, so a long gap between calls makes one
        // step and is not caught up.
        last_tick_ = now;
        tick();
        // Behind any status the step queued itself (a pairing answer), so they come in the
        // order they were made and the owner ends on the freshest.
        queue_snapshot();
    }
    Status oldest = std::move(snapshots_.front());
    snapshots_.pop_front();
    return oldest;
}

void DemoBackend::send(ServiceCommand command) {
    if (auto* connect = std::get_if<command::Connect>(&command)) {
        if (connect->server) model_.server = std::move(*connect->server);
        model_.state = ConnState::connecting;
        model_.problem.reset();
        connect_countdown_ = 3;
    } else if (std::holds_alternative<command::Disconnect>(command)) {
        model_.state = ConnState::disconnected;
        model_.uptime_s.reset();
        model_.waiting = false;
        model_.problem.reset();
        // Stops a connect still counting down, which would otherwise bring the state back to
        // connected some steps later.
        connect_countdown_ = 0;
        tick();
    } else if (const auto* set_tier = std::get_if<command::SetTier>(&command)) {
        const auto link = std::find_if(model_.links.begin(), model_.links.end(),
                                       [&](const Link& l) { return l.name == set_tier->iface; });
        // A name that matches no link is ignored.
        if (link != model_.links.end()) link->tier = set_tier->tier;
    } else if (const auto* set_mode = std::get_if<command::SetMode>(&command)) {
        model_.mode = set_mode->mode;
    } else if (auto* pair = std::get_if<command::Pair>(&command)) {
        // A newer request replaces one not yet answered; the answer comes on the second step.
        pending_pair_ = PendingPair{2, demo_pair_outcome(pair->server, pair->code), std::move(pair->server)};
    }
    // status and update change nothing.
    queue_snapshot();
}

std::optional<ServiceEvent> DemoBackend::pop_event() {
    if (pending_events_.empty()) return std::nullopt;
    ServiceEvent oldest = std::move(pending_events_.front());
    pending_events_.pop_front();
    return oldest;
}

// Takes effect at once, without a countdown, and queues an event but no status.
void DemoBackend::install() {
    service_state_ = ServiceReach::ready;
    pending_events_.push_back(event::Installed{});
}

void DemoBackend::remove() {
    service_state_ = ServiceReach::needs_setup;
    pending_events_.push_back(event::Removed{});
}

}  // namespace zelv

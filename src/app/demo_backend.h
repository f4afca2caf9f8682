#pragma once
// A simulated service behind the Backend interface, for "--demo" in both programs. It moves
// its model on in steps of 0.5 simulated seconds when its owner asks for a status, answers
// commands as the service would, and never starts a thread or touches a file.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "backend/backend.h"
#include "backend/pair_problem.h"
#include "core/clock.h"

namespace zelv {

inline constexpr std::string_view DEMO_SERVER = "demo.zelvane.com:7400";
inline constexpr std::string_view DEMO_OTHER_VPN = "Cloudflare WARP";
inline constexpr std::string_view DEMO_SITE = "this-laptop";

// Pairing codes with a fixed outcome, for people trying the demo. Any other valid code is
// "wrong" with 3 tries left.
inline constexpr std::string_view DEMO_CODE_SUCCESS = "ZELV-2222";
inline constexpr std::string_view DEMO_CODE_WAITING = "ZELV-3333";  // paired, waits for approval
inline constexpr std::string_view DEMO_CODE_EXPIRED = "ZELV-4444";
inline constexpr std::string_view DEMO_CODE_USED = "ZELV-5555";
inline constexpr std::string_view DEMO_CODE_LOCKED = "ZELV-6666";
inline constexpr std::string_view DEMO_CODE_BUSY = "ZELV-7777";
inline constexpr std::string_view DEMO_CODE_TAMPERED = "ZELV-8888";

// Steps of 0.5 s that the simulation makes before anyone asks: 60 s of history at once.
inline constexpr std::uint32_t DEMO_START_STEPS = 120;
inline constexpr Millis DEMO_STEP{500};

struct PairSuccess {
    bool waiting = false;  // the server's administrator has still to accept this computer
    bool operator==(const PairSuccess&) const = default;
};
using PairOutcome = std::variant<PairSuccess, PairFailure>;

// The outcome the demo gives a pairing request, decided when it is sent.
PairOutcome demo_pair_outcome(std::string_view server, std::string_view code);

// The notice of a service that turned itself off because another VPN broke the internet.
Problem self_check_problem(std::string_view vpn_name);

class DemoBackend final : public Backend {
public:
    // The clock must outlive the backend.
    explicit DemoBackend(const Clock& clock);

    void tick();
    Status snapshot() const { return model_; }
    void deliver_pair_result(PairOutcome outcome, std::string server);
    void add_other_vpn();

    // For shaping the start of a demo: the model, and its queue of snapshots.
    Status& model() { return model_; }
    const Status& model() const { return model_; }
    void queue_snapshot() { snapshots_.push_back(model_); }
    void set_service_state(ServiceReach reach) { service_state_ = reach; }
    // Forgets the queued history and shows a fresh disconnected status.
    void restart_disconnected();
    // Another VPN broke the internet, so the service turned itself off.
    void pause_for_other_vpn();

    std::optional<Status> take_status() override;
    void send(ServiceCommand command) override;
    ServiceReach service_state() override { return service_state_; }
    std::optional<ServiceEvent> pop_event() override;
    void install() override;
    void remove() override;
    std::optional<std::string> uninstall_hint() override { return std::string(UNINSTALL_HINT); }
    std::vector<std::string> other_vpns() override { return {}; }

private:
    struct PendingPair {
        std::uint32_t countdown = 0;
        PairOutcome outcome;
        std::string server;
    };

    void move_links(double m);

    const Clock* clock_;
    Status model_;
    std::deque<Status> snapshots_;
    std::deque<ServiceEvent> pending_events_;
    std::optional<PendingPair> pending_pair_;
    SteadyTime last_tick_;
    std::uint32_t tick_count_ = 0;
    std::uint32_t connect_countdown_ = 0;
    ServiceReach service_state_ = ServiceReach::ready;
};

}  // namespace zelv

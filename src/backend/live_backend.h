#pragma once
// The backend against the real service. Its operations only queue commands and copy
// results: the exchanges run on "zelv-poll" and on worker threads, which report through
// the shared state. Every worker holds its own handle to that state and its own copy of
// the pipe path, so nothing of this object is reachable from a detached thread.
#include <memory>

#include "backend/backend.h"
#include "backend/poll_worker.h"
#include "backend/service_install.h"

namespace zelv {

struct LiveSeams {
    PollSeams poll;         // the exchange, the environment and how threads start
    InstallSystem install;  // for install and remove
};

class LiveBackend final : public Backend {
public:
    LiveBackend(CommandSender commands, SharedHandle shared, LiveSeams seams);
    // Closes the channel first: the poll thread ends after its exchange in progress.
    ~LiveBackend() override;
    LiveBackend(const LiveBackend&) = delete;
    LiveBackend& operator=(const LiveBackend&) = delete;

    std::optional<Status> take_status() override;
    void send(ServiceCommand command) override;
    ServiceReach service_state() override;
    std::optional<ServiceEvent> pop_event() override;
    void install() override;
    void remove() override;
    std::optional<std::string> uninstall_hint() override;
    std::vector<std::string> other_vpns() override;

    // For the window program's other-VPN watch, which reports into the same state.
    const SharedHandle& shared_state() const { return shared_; }

private:
    using InstallFlow = void (*)(const InstallSystem&, SharedState&);
    // Runs the flow on a worker thread of its own, with copies of what it needs.
    void start_flow(InstallFlow flow) const;

    CommandSender commands_;
    SharedHandle shared_;
    InstallSystem install_;
    ThreadStarter threads_;
};

// Starts "zelv-poll" with the given seams and queues the first status request, so the
// first exchange does not wait for a period.
std::unique_ptr<LiveBackend> start_live_backend(Millis period, LiveSeams seams);

// The real service, pipe, environment and threads. A thread that cannot start ends the
// program with `thread_failure_exit_code` (the window program 1, the tray program 0).
std::unique_ptr<LiveBackend> start_live_backend(Millis period, int thread_failure_exit_code = 1);

}  // namespace zelv

#include "backend/live_backend.h"

#include <utility>

namespace zelv {

LiveBackend::LiveBackend(CommandSender commands, SharedHandle shared, LiveSeams seams)
    : commands_(std::move(commands)),
      shared_(std::move(shared)),
      install_(std::move(seams.install)),
      threads_(std::move(seams.poll.threads)) {}

LiveBackend::~LiveBackend() { commands_.release(); }

std::optional<Status> LiveBackend::take_status() { return shared_->take_status(); }

void LiveBackend::send(ServiceCommand command) {
    // Handed back only once the poll thread has ended: then it is released unreported.
    (void)push_command(commands_, std::move(command));
}

ServiceReach LiveBackend::service_state() { return shared_->service_state(); }

std::optional<ServiceEvent> LiveBackend::pop_event() { return shared_->pop_event(); }

void LiveBackend::install() { start_flow(run_install); }

void LiveBackend::remove() { start_flow(run_remove); }

void LiveBackend::start_flow(InstallFlow flow) const {
    threads_.start("", [flow, system = install_, shared = shared_] { flow(system, *shared); }, WORKER_START_FAILURE);
}

std::optional<std::string> LiveBackend::uninstall_hint() { return std::string(UNINSTALL_HINT); }

std::vector<std::string> LiveBackend::other_vpns() { return shared_->local_vpns(); }

std::unique_ptr<LiveBackend> start_live_backend(Millis period, LiveSeams seams) {
    auto [sender, receiver] = make_channel<ServiceCommand>();
    auto shared = std::make_shared<SharedState>();
    // std::function wants a copyable body; the receiver is not, so it travels by pointer.
    auto moved_receiver = std::make_shared<CommandReceiver>(std::move(receiver));
    seams.poll.threads.start(
        POLL_THREAD_NAME,
        [moved_receiver, period, shared, poll = seams.poll]() mutable {
            poll_worker(std::move(*moved_receiver), period, std::move(shared), std::move(poll));
        },
        POLL_START_FAILURE);
    // Comes back only when the poll thread never started; it is then released.
    (void)push_command(sender, command::Status{});
    return std::make_unique<LiveBackend>(std::move(sender), std::move(shared), std::move(seams));
}

}  // namespace zelv

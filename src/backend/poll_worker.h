#pragma once
// The poll thread: performs queued commands one after the other and asks for the status
// after every whole period without a command. Pairings run on threads of their own so a
// slow pairing holds up nothing else.
#include <functional>
#include <optional>
#include <string>

#include "backend/service_command.h"
#include "backend/shared_state.h"
#include "backend/worker_threads.h"
#include "core/channel.h"
#include "core/clock.h"

namespace zelv {

using CommandSender = Sender<ServiceCommand>;
using CommandReceiver = Receiver<ServiceCommand>;

// One exchange with the service; its outcome lands in the shared state.
using Exchange = std::function<void(const std::string& pipe_path, const ServiceCommand&, SharedState&)>;

struct PollSeams {
    Exchange exchange;
    std::function<std::optional<std::string>(const std::string& name)> get_env;
    ThreadStarter threads;
};

// Queues the command and returns at once; hands it back when the poll thread has ended.
[[nodiscard]] std::optional<ServiceCommand> push_command(CommandSender& commands, ServiceCommand command);

// Runs until the channel is closed and drained. Reads the pipe path once, at its start.
void poll_worker(CommandReceiver commands, Millis period, SharedHandle shared, PollSeams seams);

// One pairing exchange on its own thread.
void pair_worker(const Exchange& exchange, std::string pipe_path, ServiceCommand command, SharedHandle shared);

}  // namespace zelv

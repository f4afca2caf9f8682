/*
 * Takes commands off a channel and runs one exchange for each, with a status request whenever a
 * wait times out. Results go into the shared state, not back to the sender. Pairings leave the
 * loop for a thread of their own, so they can overlap with later exchanges.
 */
#include "backend/poll_worker.h"

#include <utility>
#include <variant>

#include "backend/service_pipe.h"

namespace zelv {

std::optional<ServiceCommand> push_command(CommandSender& commands, ServiceCommand command) {
    return commands.send(std::move(command));
}

void poll_worker(CommandReceiver commands, Millis period, SharedHandle shared, PollSeams seams) {
    const std::string pipe_path =
        seams.get_env(std::string(PIPE_PATH_VARIABLE)).value_or(std::string(SERVICE_PIPE));
    for (;;) {
        // The wait starts afresh after every exchange, so commands keep the status polls away.
        Received<ServiceCommand> next = commands.receive_for(period);
        if (next.status == ReceiveStatus::timed_out) {
            seams.exchange(pipe_path, command::Status{}, *shared);
            continue;
        }
        // A closed channel brings no command, so this test must come before next.value is
        // dereferenced.
        if (next.status == ReceiveStatus::closed) break;
        ServiceCommand cmd = std::move(*next.value);
        if (std::holds_alternative<command::Pair>(cmd)) {
            // The closure owns copies of the exchange, the path and the shared handle, since the
            // pairing may outlast this loop and its locals. It is mutable because it moves its
            // captures on.
            seams.threads.start(
                "",
                [exchange = seams.exchange, path = pipe_path, cmd = std::move(cmd), shared]() mutable {
                    pair_worker(exchange, std::move(path), std::move(cmd), std::move(shared));
                },
                WORKER_START_FAILURE);
        } else {
            seams.exchange(pipe_path, cmd, *shared);
        }
    }
}

void pair_worker(const Exchange& exchange, std::string pipe_path, ServiceCommand command, SharedHandle shared) {
    exchange(pipe_path, command, *shared);
}

}  // namespace zelv

/*
 * Starts named threads and stops the program when one that it needs cannot be started.
 */
#include "backend/worker_threads.h"

#include "platform/stop_program.h"
#include "platform/thread.h"

namespace zelv {

void ThreadStarter::start(std::string_view name, std::function<void()> body, std::string_view failure) const {
    Outcome started = spawn(std::string(name), std::move(body));
    if (!started) stop(std::string(failure) + ": " + started.error().to_string());
}

ThreadStarter system_threads(int exit_code) {
    return ThreadStarter{
        [exit_code](const std::string& name, std::function<void()> body) {
            // The same exit code goes to the spawned thread and to the stop function, so both
            // report alike.
            return platform::spawn_thread(name, std::move(body), exit_code);
        },
        [exit_code](const std::string& line) { platform::stop_program(line, exit_code); },
    };
}

}  // namespace zelv

#pragma once
// How the backend starts its threads. A thread that cannot start stops the program: the
// programs cannot work without their poll, pairing, install and removal threads.
#include <functional>
#include <string>
#include <string_view>

#include "core/result.h"

namespace zelv {

inline constexpr std::string_view POLL_THREAD_NAME = "zelv-poll";
inline constexpr std::string_view POLL_START_FAILURE = "starting a thread";
inline constexpr std::string_view WORKER_START_FAILURE = "failed to spawn thread";

// Starts the body on a detached thread with that name (none when empty); an error when no
// thread can be started.
using SpawnThread = std::function<Outcome(const std::string& name, std::function<void()> body)>;

struct ThreadStarter {
    SpawnThread spawn;
    // Ends the program with "{failure}: {error}"; the programs' version never returns.
    std::function<void(const std::string& line)> stop;

    void start(std::string_view name, std::function<void()> body, std::string_view failure) const;
};

// Real threads; a start failure, or a body that throws, writes the line and exits with
// `exit_code`.
ThreadStarter system_threads(int exit_code);

}  // namespace zelv

#pragma once
// posix_spawn with its file actions owned, and the child's argument vector.
#include <spawn.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/result.h"

namespace zelv::platform {

class SpawnActions {
public:
    SpawnActions() { posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;

    void dup_to(int fd, int target) { posix_spawn_file_actions_adddup2(&actions_, fd, target); }
    void open_to(int target, const char* path, int flags) {
        posix_spawn_file_actions_addopen(&actions_, target, path, flags, 0);
    }
    // Descriptors from 3 up are closed in the child, also those of libraries that did not
    // ask for close-on-exec.
    void close_the_rest() { posix_spawn_file_actions_addclosefrom_np(&actions_, 3); }
    // The standard streams on the null device and nothing else: for a child we hand nothing.
    void hand_nothing();
    const posix_spawn_file_actions_t* get() const { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

// Starts the program by its path (no search) with the given arguments after its name, in
// this process's environment and working folder.
Result<pid_t> spawn_program(const std::filesystem::path& program, const std::vector<std::string>& args,
                            const SpawnActions& actions);

}  // namespace zelv::platform

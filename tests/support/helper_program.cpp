/*
 * Helps tests that work with other processes: it finds programs lying beside the test, waits for a
 * file as a sign of progress, and changes environment variables for one scope.
 */
#include "support/helper_program.h"

#include <chrono>
#include <thread>

#include "platform/env.h"
#include "platform/files.h"
#include "platform/path_text.h"
#include "platform/program_path.h"
#include "platform/start_program.h"

namespace zelv::testing {

std::filesystem::path helper_program(std::string_view name) {
    const auto self = platform::own_program_path();
    const std::string file = std::string(name) + std::string(platform::EXECUTABLE_SUFFIX);
    // Without its own path it falls back to the bare file name.
    if (!self) return platform::path_from_utf8(file);
    return platform::path_from_utf8(*self).parent_path() / platform::path_from_utf8(file);
}

bool wait_for_file(const std::filesystem::path& file) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!platform::file_exists(file)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

ScopedEnv::ScopedEnv(std::initializer_list<std::pair<std::string, std::optional<std::string>>> values) {
    for (const auto& [name, value] : values) {
        // The old value is saved before the new one is set.
        saved_.emplace_back(name, platform::get_env(name));
        platform::set_env(name, value);
    }
}

ScopedEnv::~ScopedEnv() {
    // Undone in reverse, so a name listed twice ends with its first saved value, the original.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) platform::set_env(it->first, it->second);
}

}  // namespace zelv::testing

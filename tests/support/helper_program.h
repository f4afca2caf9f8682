#pragma once
// Helper programs built next to the test programs, and environment changes undone at the
// end of a test.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelv::testing {

// The program of that name in the test program's own folder (".exe" added on Windows).
std::filesystem::path helper_program(std::string_view name);

// Waits up to a minute for a started program to leave its file; false when it never came.
bool wait_for_file(const std::filesystem::path& file);

// Sets (or, with none, removes) environment variables for its lifetime.
class ScopedEnv {
public:
    ScopedEnv(std::initializer_list<std::pair<std::string, std::optional<std::string>>> values);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace zelv::testing

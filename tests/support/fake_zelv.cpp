/*
 * Starts the fake-zelv program as a child process and reads back what it was sent. The constructor
 * writes the script into a temporary directory, passes the pipe path, script and log to the child,
 * and waits for the log to appear. That same log is what requests() reads later.
 */
#include "support/fake_zelv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "platform/program_path.h"

namespace zelv::testing {

namespace {

std::string utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// Expects the program in the directory of the running test. An empty path means that directory
// could not be found out.
std::filesystem::path fake_zelv_program() {
    const auto self = platform::own_program_path();
    if (!self) return {};
    const std::u8string self8(self->begin(), self->end());
#ifdef _WIN32
    return std::filesystem::path(self8).parent_path() / "fake-zelv.exe";
#else
    return std::filesystem::path(self8).parent_path() / "fake-zelv";
#endif
}

}  // namespace

std::string unused_pipe_path(const TempDir& dir) {
#ifdef _WIN32
    (void)dir;
    // Pipe names are not tied to the directory, so random numbers keep test runs apart.
    std::random_device random;
    return "\\\\.\\pipe\\zelv-test-" + std::to_string(random()) + "-" + std::to_string(random());
#else
    return utf8(dir.path() / "zelv.sock");
#endif
}

FakeZelv::FakeZelv(const std::string& script, const std::optional<std::string>& path)
    : path_(path ? *path : unused_pipe_path(dir_)), log_(dir_.path() / "requests.log") {
    const auto script_file = dir_.path() / "script";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the child starts.
    std::ofstream(script_file, std::ios::binary) << script;
    auto started =
        platform::ChildProcess::start(fake_zelv_program(), {path_, utf8(script_file), utf8(log_)});
    if (!started) {
        ADD_FAILURE() << started.error().to_string();
        return;
    }
    process_.emplace(std::move(started).value());
    // fake-zelv makes its log once the pipe listens.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(log_)) {
        if (std::chrono::steady_clock::now() > give_up) {
            ADD_FAILURE() << "fake-zelv did not start listening on " << path_;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Opens the log afresh on each call, so a later call also sees requests that arrived in between.
std::vector<std::string> FakeZelv::requests() const {
    std::ifstream in(log_, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace zelv::testing

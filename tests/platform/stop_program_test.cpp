// Stopping the program: the one line on standard error and the exit code, also when a
// worker thread's body throws.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/child_process.h"
#include "support/helper_program.h"

namespace zelv {
namespace {

struct Stopped {
    std::vector<std::string> lines;
    // Stays -1 when the start or the wait fails. No row expects that value, so such a run cannot
    // pass.
    int exit_code = -1;
};

// Closes the probe's input so that it cannot wait for any, reads lines until the output ends, and
// takes the exit code last. Waiting before reading could block both sides once a pipe is full.
Stopped run_probe(const std::vector<std::string>& args) {
    auto child = platform::ChildProcess::start(testing::helper_program("stop_probe"), args);
    if (!child) {
        ADD_FAILURE() << child.error().to_string();
        return {};
    }
    Stopped stopped;
    child->close_input();
    while (auto line = child->read_line()) stopped.lines.push_back(*line);
    const auto code = child->wait();
    if (code) stopped.exit_code = *code;
    return stopped;
}

TEST(StopProgram, WritesOneLineAndExitsWithTheCodeGiven) {
    struct Row {
        std::vector<std::string> args;
        std::string line;
        int exit_code;
        const char* why;
    };
    // The arguments are the probe's mode, the exit code to use and a text: the message for stop,
    // the thread's name for throw. throw-int passes no name, so its line speaks of a worker
    // thread.
    const Row rows[] = {
        {{"stop", "1", "starting a thread: no threads left"}, "zelvane: starting a thread: no threads left", 1,
         "the window program"},
        {{"stop", "0", "failed to spawn thread: no threads left"}, "zelvane: failed to spawn thread: no threads left",
         0, "the tray program"},
        {{"throw", "1", "zelv-poll"}, "zelvane: thread zelv-poll stopped: the body gave up", 1,
         "a named thread throws"},
        {{"throw", "0", ""}, "zelvane: a worker thread stopped: the body gave up", 0, "an unnamed one"},
        {{"throw-int", "1"}, "zelvane: a worker thread stopped: an unknown exception", 1, "not a std::exception"},
    };
    for (const Row& row : rows) {
        const Stopped stopped = run_probe(row.args);
        // Comparing with a list of one line also catches any second line written while the program
        // stops.
        EXPECT_EQ(stopped.lines, std::vector<std::string>{row.line}) << row.why;
        EXPECT_EQ(stopped.exit_code, row.exit_code) << row.why;
    }
}

}  // namespace
}  // namespace zelv

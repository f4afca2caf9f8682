#pragma once
// Running another program to read what it prints.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/result.h"

namespace zelv::platform {

struct Captured {
    std::uint32_t exit_code = 0;  // on Linux 128 + the signal for a program a signal ended
    std::string out;              // standard output, the bytes as written
    std::string err;              // standard error, likewise
};

// Starts `program`, a full path (nothing is searched, least of all the current folder), with
// `args`, an empty standard input and no window; it inherits no other handle of ours. Reads
// both outputs at the same time to their end and waits for the program. A program still running
// after `time_limit` is ended: the error "running {program}" of kind timed_out.
Result<Captured> run_capture(const std::filesystem::path& program, const std::vector<std::string>& args,
                             Millis time_limit);

// `command` is the program (UTF-8), then its arguments. Its standard output as text (invalid UTF-8
// replaced) when it exits with 0; otherwise the error "{command}: {standard error, trimmed}".
Result<std::string> capture_stdout(const std::vector<std::string>& command, Millis time_limit);

}  // namespace zelv::platform

#pragma once
// The system's half of run_capture. `program` is a full path; errors come without the
// "running" context line, which run_capture adds.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/run_capture.h"

namespace zelv::platform {

Result<Captured> capture_child(const std::filesystem::path& program, const std::vector<std::string>& args,
                               Millis time_limit);

// What capture_child gives for a program still running after `time_limit`.
Error capture_timed_out(Millis time_limit);

}  // namespace zelv::platform

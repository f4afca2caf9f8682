/*
 * Runs a command through run_capture and reduces the outcome to one text or one error: output
 * counts only when the exit code is 0.
 */
#include "core/unicode_text.h"
#include "core/utf8_lossy.h"
#include "platform/path_text.h"
#include "platform/run_capture.h"

namespace zelv::platform {

Result<std::string> capture_stdout(const std::vector<std::string>& command, Millis time_limit) {
    // front() and begin() + 1 below need at least one element.
    if (command.empty()) return Error::message("empty command");
    auto captured = run_capture(path_from_utf8(command.front()), {command.begin() + 1, command.end()}, time_limit);
    if (!captured) return std::move(captured).error();
    if (captured->exit_code != 0) {
        std::string joined;
        for (const auto& part : command) {
            if (!joined.empty()) joined += ' ';
            joined += part;
        }
        const std::string err = utf8_lossy(captured->err);
        // For example, "tool -x: " followed by the child's trimmed error output.
        return Error::message(joined + ": " + std::string(trim_white_space(err)));
    }
    return utf8_lossy(captured->out);
}

}  // namespace zelv::platform

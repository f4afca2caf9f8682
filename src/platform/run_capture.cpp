/*
 * Checks and words what surrounds a captured run, while capture_child does the running.
 * run_capture hands back any exit code as a result; capture_stdout builds on it and turns a
 * non-zero code into an error.
 */
#include "platform/run_capture.h"

#include "core/unicode_text.h"
#include "core/utf8_lossy.h"
#include "platform/path_text.h"
#include "platform/run_capture_impl.h"

namespace zelv::platform {

Error capture_timed_out(Millis time_limit) {
    return Error::io(IoKind::timed_out, 0, "no end after " + std::to_string(time_limit.count()) + " ms");
}

Result<Captured> run_capture(const std::filesystem::path& program, const std::vector<std::string>& args,
                             Millis time_limit) {
    const std::string context = "running " + path_text(program);
    // A bare name would be looked up in the current folder.
    if (!program.is_absolute()) return Error::io(IoKind::not_found, 0, "not a full path").with_context(context);
    auto captured = capture_child(program, args, time_limit);
    if (!captured) return std::move(captured).error().with_context(context);
    return captured;
}

Result<std::string> capture_stdout(const std::vector<std::string>& command, Millis time_limit) {
    // front() and begin() + 1 below need at least one element.
    if (command.empty()) return Error::message("empty command");
    auto captured = run_capture(path_from_utf8(command.front()), {command.begin() + 1, command.end()}, time_limit);
    if (!captured) return std::move(captured).error();
    // Standard output is dropped on failure. For example, {"/bin/x", "status"} ending with 1 and
    // "no daemon\n" on standard error gives "/bin/x status: no daemon".
    if (captured->exit_code != 0) {
        std::string joined;
        for (const auto& part : command) {
            if (!joined.empty()) joined += ' ';
            joined += part;
        }
        const std::string err = utf8_lossy(captured->err);
        return Error::message(joined + ": " + std::string(trim_white_space(err)));
    }
    return utf8_lossy(captured->out);
}

}  // namespace zelv::platform

// Writes how it was started to the file that ZELV_START_PROBE_REPORT names (the environment
// carries the path, so the arguments stay the caller's): its argument count, whether each
// standard stream is the null device, then each argument on a line. Written whole under
// another name, then renamed.
#include <string>

#include "platform/env.h"
#include "platform/files.h"
#include "platform/path_text.h"
#include "platform/std_streams.h"

int main(int argc, char** argv) {
    using namespace zelv::platform;
    const auto report = get_env("ZELV_START_PROBE_REPORT");
    if (!report) return 2;
    const auto word = [](StdStream s) { return standard_stream_is_null(s) ? "null" : "other"; };
    std::string text = "arguments=" + std::to_string(argc - 1) + "\nstdin=" + word(StdStream::input) +
                       "\nstdout=" + word(StdStream::output) + "\nstderr=" + word(StdStream::error) + "\n";
    for (int i = 1; i < argc; ++i) text.append("argument=").append(argv[i]).append("\n");
    const auto file = path_from_utf8(*report);
    auto partial = file;
    partial += ".partial";
    if (!append_to_file(partial, text)) return 1;
    return rename_replacing(partial, file) ? 0 : 1;
}

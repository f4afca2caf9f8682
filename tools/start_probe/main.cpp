// Writes how it was started to the file that ZELV_START_PROBE_REPORT names (the environment
// carries the path, so the arguments stay the caller's): its argument count, whether each
// standard stream is the null device, then each argument on a line. Given the one argument
// "descriptors" it also lists the descriptors it holds beyond the standard three, where the
// system shows them in /proc/self/fd. Written whole under another name, then renamed.
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/env.h"
#include "platform/files.h"
#include "platform/path_text.h"
#include "platform/std_streams.h"

namespace {

std::string held_descriptors() {
#ifdef _WIN32
    return "unknown";  // under Wine the folder would list Wine's own descriptors
#else
    namespace fs = std::filesystem;
    std::error_code ec;
    // The listing holds a descriptor of its own, which names the folder being listed.
    const fs::path listed = fs::canonical("/proc/self/fd", ec);
    std::string numbers;
    for (fs::directory_iterator it("/proc/self/fd", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name == "0" || name == "1" || name == "2") continue;
        std::error_code link_ec;
        if (fs::read_symlink(it->path(), link_ec) == listed) continue;
        numbers += (numbers.empty() ? "" : ",") + name;
    }
    return ec ? "unknown" : numbers;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    using namespace zelv::platform;
    const auto report = get_env("ZELV_START_PROBE_REPORT");
    if (!report) return 2;
    const auto word = [](StdStream s) { return standard_stream_is_null(s) ? "null" : "other"; };
    std::string text = "arguments=" + std::to_string(argc - 1) + "\nstdin=" + word(StdStream::input) +
                       "\nstdout=" + word(StdStream::output) + "\nstderr=" + word(StdStream::error) + "\n";
    for (int i = 1; i < argc; ++i) text.append("argument=").append(argv[i]).append("\n");
    if (argc == 2 && std::string_view(argv[1]) == "descriptors") text += "descriptors=" + held_descriptors() + "\n";
    const auto file = path_from_utf8(*report);
    auto partial = file;
    partial += ".partial";
    if (!append_to_file(partial, text)) return 1;
    return rename_replacing(partial, file) ? 0 : 1;
}

// Inbox lines come from any process of the user that appends to the inbox.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/inbox.h"
#include "core/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto lines = zelv::split_inbox_lines(text);
    // Joining the lines again gives the text back, less the dropped CRs and a final LF.
    std::string joined;
    for (const auto& line : lines) {
        if (line.find('\n') != std::string::npos) std::abort();
        joined += line;
        joined += '\n';
    }
    std::string expected;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        expected += text[i];
    }
    if (!expected.empty() && expected.back() != '\n') expected += '\n';
    if (joined != expected) std::abort();

    // What the window program gets: every valid line, in order, and nothing else.
    const auto valid = zelv::valid_inbox_lines(text);
    std::size_t next = 0;
    for (const auto& line : lines) {
        if (!zelv::is_valid_utf8(line)) continue;
        if (next == valid.size() || valid[next] != line) std::abort();
        ++next;
    }
    if (next != valid.size()) std::abort();
    if (zelv::is_valid_utf8(text) && valid != lines) std::abort();
    return 0;
}

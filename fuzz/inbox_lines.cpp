// Inbox lines come from any process of the user that appends to the inbox.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/inbox.h"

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
    return 0;
}

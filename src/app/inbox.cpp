#include "app/inbox.h"

#include "app/data_folder.h"
#include "core/unicode_text.h"
#include "core/utf8.h"
#include "platform/error_stream.h"
#include "platform/files.h"

namespace zelv {

std::vector<std::string> split_inbox_lines(std::string_view text) {
    const auto views = text_lines(text);
    return {views.begin(), views.end()};
}

std::vector<std::string> drain_inbox(const std::optional<std::filesystem::path>& folder) {
    if (!folder) return {};
    const auto reading = inbox_reading_path(*folder);
    // A command appended after the rename goes into a new inbox, for the next drain.
    if (!platform::rename_replacing(inbox_path(*folder), reading)) return {};
    auto text = platform::read_file(reading);
    (void)platform::delete_file(reading);
    if (!text || !is_valid_utf8(*text)) return {};
    return split_inbox_lines(*text);
}

Outcome append_inbox_command(const std::optional<std::filesystem::path>& folder, std::string_view command) {
    if (!folder) return ok_outcome();
    (void)platform::create_folders(*folder);
    std::string line(command);
    for (char& c : line) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    line += '\n';
    return platform::append_to_file(inbox_path(*folder), line);
}

void post_inbox_command(const std::optional<std::filesystem::path>& folder, std::string_view command) {
    const Outcome written = append_inbox_command(folder, command);
    if (!written) platform::write_error_line("zelvane: " + written.error().to_string());
}

}  // namespace zelv

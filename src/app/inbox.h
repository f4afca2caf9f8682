#pragma once
// The inbox: other processes append one-line commands ("show", "quit" or an invite link);
// the running window program takes them all at once by renaming the file. Writers and the
// reader take turns through a lock on the file, so no line is lost or read twice.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

namespace zelv {

inline constexpr std::string_view INBOX_SHOW = "show";
inline constexpr std::string_view INBOX_QUIT = "quit";

// Lines end at each line feed, one carriage return before it dropped; a last piece without
// a line feed counts when it is not empty. Lines are neither trimmed nor filtered.
std::vector<std::string> split_inbox_lines(std::string_view text);
// The same, less each line that is not valid UTF-8.
std::vector<std::string> valid_inbox_lines(std::string_view text);

// Takes every command from the inbox in the data folder, in file order. Never fails and
// never waits: a missing inbox or a read error gives no lines, an inbox that a writer holds
// just now is left for the next call, and a line that is not UTF-8 is dropped.
std::vector<std::string> drain_inbox(const std::optional<std::filesystem::path>& folder);

// Appends the command as one line, creating the data folder when missing. Each CR and LF
// in the command becomes a space, so one command is always one line. No folder: nothing
// is written. Waits its turn behind other writers and the reader, at most two seconds.
Outcome append_inbox_command(const std::optional<std::filesystem::path>& folder, std::string_view command);

// The same, reporting a failure as "zelvane: {}" on the error stream; nothing is retried.
void post_inbox_command(const std::optional<std::filesystem::path>& folder, std::string_view command);

}  // namespace zelv

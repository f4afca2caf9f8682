#include "app/inbox.h"

#include <utility>

#include "app/data_folder.h"
#include "core/keep_trying.h"
#include "core/unicode_text.h"
#include "core/utf8.h"
#include "platform/error_stream.h"
#include "platform/files.h"
#include "platform/path_text.h"
#include "platform/period_wait.h"
#include "platform/shared_file.h"

namespace zelv {

namespace {

// Writers and the reader hold the inbox's lock only for one write or one read, so a writer
// that finds it taken gets its turn within microseconds, mostly: it tries again at once a
// few times before it starts to pause. A writer kept out this long says so.
constexpr Millis WRITER_LIMIT{2'000};
constexpr Millis WRITER_PAUSE{1};
constexpr int WRITER_QUICK_TRIES = 100;

// The inbox, locked and still under its name. A writer that opened it just before the
// reader renamed it finds the name gone once it gets the lock, and opens the new inbox.
std::optional<Result<platform::SharedFile>> locked_inbox(const std::filesystem::path& inbox) {
    auto file = platform::SharedFile::open_for_append(inbox);
    if (file && !(file->try_lock() && file->is_named_by(inbox))) return std::nullopt;
    return file;
}

}  // namespace

std::vector<std::string> split_inbox_lines(std::string_view text) {
    const auto views = text_lines(text);
    return {views.begin(), views.end()};
}

std::vector<std::string> valid_inbox_lines(std::string_view text) {
    std::vector<std::string> lines;
    for (const auto line : text_lines(text)) {
        // A line some other program garbled costs only itself.
        if (is_valid_utf8(line)) lines.emplace_back(line);
    }
    return lines;
}

std::vector<std::string> drain_inbox(const std::optional<std::filesystem::path>& folder) {
    if (!folder) return {};
    const auto inbox = inbox_path(*folder);
    const auto reading = inbox_reading_path(*folder);
    std::optional<std::string> text;
    {
        // Locked before the rename, so that no writer is still writing to it afterwards. Taken
        // by a writer right now: the next drain reads it.
        auto file = platform::SharedFile::open_for_reading(inbox);
        if (!file || !file->try_lock()) return {};
        // A command appended after the rename goes into a new inbox, for the next drain.
        if (!platform::rename_replacing(inbox, reading)) return {};
        if (auto read = file->read_rest()) text = std::move(*read);
    }
    (void)platform::delete_file(reading);
    if (!text) return {};
    return valid_inbox_lines(*text);
}

Outcome append_inbox_command(const std::optional<std::filesystem::path>& folder, std::string_view command) {
    if (!folder) return ok_outcome();
    (void)platform::create_folders(*folder);
    std::string line(command);
    for (char& c : line) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    line += '\n';
    const auto inbox = inbox_path(*folder);
    const SteadyClock clock;
    auto file = keep_trying(Patience{WRITER_LIMIT, WRITER_PAUSE, clock, platform::wait_period, WRITER_QUICK_TRIES},
                            [&] { return locked_inbox(inbox); });
    if (!file) {
        return Error::io(IoKind::timed_out, 0, "another program kept it locked")
            .with_context("writing " + platform::path_text(inbox));
    }
    if (!*file) return std::move(*file).error();
    return (*file)->append(line);
}

void post_inbox_command(const std::optional<std::filesystem::path>& folder, std::string_view command) {
    const Outcome written = append_inbox_command(folder, command);
    if (!written) platform::write_error_line("zelvane: " + written.error().to_string());
}

}  // namespace zelv

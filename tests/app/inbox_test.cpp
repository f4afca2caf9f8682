/*
 * Checks the inbox through which other processes pass commands to the window program, together
 * with the data folder it lies in and the lock probe. Commands are appended as lines to one file;
 * a drain takes that file aside under the name inbox.reading, reads it and leaves neither behind.
 * The tests cover the splitting of lines, bad bytes, a writer holding the file, and a race between
 * several processes. Each test has a temporary folder of its own, so no real data folder is
 * touched.
 */
#include "app/inbox.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>

#include "app/data_folder.h"
#include "app/lock_probe.h"
#include "platform/child_process.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/path_text.h"
#include "platform/shared_file.h"
#include "support/helper_program.h"
#include "support/test_paths.h"

namespace zelv {
namespace {

using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

// A line feed ends a line and does not begin another, so text that ends in one gives no extra
// blank line, while text without one still gives its last line.
TEST(InboxLines, SplitRules) {
    struct Row {
        const char* text;
        Lines expected;
    };
    const Row rows[] = {
        {"", {}},
        {"show\r\nquit\n", {"show", "quit"}},
        {"show", {"show"}},
        {"show\n\nquit\n", {"show", "", "quit"}},  // a blank line stays
        {"\n", {""}},
        {"\n\n", {"", ""}},
        {"a\r\r\nb", {"a\r", "b"}},                 // only one CR before the LF goes
        {"a\rb\n", {"a\rb"}},
        {"tail\r", {"tail\r"}},                     // a CR without LF is kept
        {"  padded  \n", {"  padded  "}},          // never trimmed
    };
    for (const auto& row : rows) EXPECT_EQ(split_inbox_lines(row.text), row.expected) << row.text;
}

TEST(Inbox, AppendThenDrainInOrder) {
    testing::TempDir dir;
    const auto folder = dir.path() / "deep" / "Zelvane";  // created with its parents
    ASSERT_TRUE(append_inbox_command(folder, "show"));
    // The line break inside the command must not reach the file, or the reader would see two
    // commands. The carriage return and the line feed each become a blank, hence the two blanks
    // expected below.
    ASSERT_TRUE(append_inbox_command(folder, "https://x/#s=h:1\r\n&c=quit"));  // one command, one line
    ASSERT_TRUE(append_inbox_command(folder, "quit"));
    EXPECT_EQ(drain_inbox(folder), (Lines{"show", "https://x/#s=h:1  &c=quit", "quit"}));
    EXPECT_TRUE(fs::is_empty(folder));  // both inbox and inbox.reading are gone
    // With the file gone a second drain gives nothing, so no command is carried out twice.
    EXPECT_EQ(drain_inbox(folder), Lines{});
}

// A reading file may be left by a drain that did not finish. Its commands are old, so the next
// drain writes over it and returns only what is in the inbox.
TEST(Inbox, LeftoverReadingFileIsReplacedUnread) {
    testing::TempDir dir;
    ASSERT_TRUE(platform::append_to_file(inbox_reading_path(dir.path()), "stale\n"));
    ASSERT_TRUE(append_inbox_command(dir.path(), "show"));
    EXPECT_EQ(drain_inbox(dir.path()), Lines{"show"});
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(Inbox, ALineThatIsNotUtf8CostsOnlyItself) {
    testing::TempDir dir;
    // Another program appended garbage between two good commands.
    ASSERT_TRUE(platform::append_to_file(inbox_path(dir.path()), "show\n\xC3\x28\n\xED\xA0\x80\nquit\n\xFF"));
    EXPECT_EQ(drain_inbox(dir.path()), (Lines{"show", "quit"}));
    EXPECT_TRUE(fs::is_empty(dir.path()));
    // The filter alone: the valid two-byte letter stays, the lone C3 goes, and a blank line counts
    // as valid.
    EXPECT_EQ(valid_inbox_lines("caf\xC3\xA9\n\xC3\n\n"), (Lines{"caf\xC3\xA9", ""}));
}

// A drain that took the file while a writer holds it could lose the line being written. It gives
// up instead, leaves the file as it is, and the next one gets both commands.
TEST(Inbox, AWriterAtItLeavesEverythingForTheNextDrain) {
    testing::TempDir dir;
    ASSERT_TRUE(append_inbox_command(dir.path(), "show"));
    {
        auto writer = platform::SharedFile::open_for_append(inbox_path(dir.path()));
        ASSERT_TRUE(writer);
        ASSERT_TRUE(writer->try_lock());
        EXPECT_EQ(drain_inbox(dir.path()), Lines{});  // at once, without waiting
        // Written after the failed drain, through the handle opened before it, so this also shows
        // that the file was not moved away. The end of the block closes the handle and frees the
        // lock.
        ASSERT_TRUE(writer->append("quit\n"));
    }
    EXPECT_EQ(drain_inbox(dir.path()), (Lines{"show", "quit"}));
}

// Covers a folder without an inbox and a folder that does not exist; a drain must not create
// either, as it may run every frame.
TEST(Inbox, NoInboxCreatesNothing) {
    testing::TempDir dir;
    EXPECT_EQ(drain_inbox(dir.path()), Lines{});
    EXPECT_EQ(drain_inbox(dir.path() / "Zelvane"), Lines{});
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

// Writers in other processes append while this one drains without pause, as the window
// program does once a frame: every line arrives exactly once, each writer's in its order.
TEST(Inbox, RacingWritersLoseNothing) {
    constexpr int WRITERS = 4;
#ifdef _WIN32
    constexpr int LINES = 500;  // each file call is a trip to Wine's server, and the race shows often
#else
    constexpr int LINES = 3000;
#endif
    testing::TempDir dir;
    const auto folder = dir.path() / "Zelvane";
    fs::create_directories(folder);
    std::vector<platform::ChildProcess> writers;
    for (int w = 0; w < WRITERS; ++w) {
        // Each writer gets the folder, its own name, such as w0, and the number of lines to
        // append.
        auto writer = platform::ChildProcess::start(
            testing::helper_program("inbox_writer"),
            {platform::path_text(folder), "w" + std::to_string(w), std::to_string(LINES)});
        ASSERT_TRUE(writer) << writer.error().to_string();
        writers.push_back(std::move(writer).value());
    }
    std::atomic<bool> writers_done{false};
    std::vector<std::string> writer_faults;
    // The writers are waited for on a second thread, so that this one can drain while they are
    // still running.
    std::thread waiter([&] {
        for (auto& writer : writers) {
            const auto code = writer.wait();
            if (!code || *code != 0) {
                // Gathers what the failed writer printed, so the check at the end can show it.
                std::string said;
                while (auto line = writer.read_line()) said += *line + " ";
                writer_faults.push_back(said);
            }
        }
        // Set last, once every writer has ended. writer_faults needs no lock, as it is read only
        // after the join.
        writers_done = true;
    });

    std::map<std::string, int> last_seen;
    int out_of_order = 0;
    // Each line is a writer's name, a blank and a number counting from 1. Only the order within
    // one writer is checked, since lines of different writers may mix freely.
    const auto take = [&](const Lines& lines) {
        for (const auto& line : lines) {
            const auto space = line.find(' ');
            ASSERT_NE(space, std::string::npos) << "a torn line: [" << line << "]";
            // A name seen for the first time starts at 0, so its first line must be 1.
            int& last = last_seen[line.substr(0, space)];
            const int n = std::stoi(line.substr(space + 1));
            // Adds one for each line that does not follow its predecessor: 6 after 4 counts once,
            // and so does 4 after 4.
            out_of_order += n != last + 1;  // a line lost before it, or this one read twice
            last = n;
        }
    };
    while (!writers_done) take(drain_inbox(folder));
    waiter.join();
    // Lines may have been appended between the last drain in the loop and the end of the writers;
    // this one takes them.
    take(drain_inbox(folder));

    EXPECT_EQ(writer_faults, std::vector<std::string>{});
    EXPECT_EQ(out_of_order, 0);
    ASSERT_EQ(last_seen.size(), std::size_t{WRITERS});
    // With no line out of order, a last number equal to LINES means that every line from 1 up came
    // exactly once.
    for (const auto& [writer, last] : last_seen) EXPECT_EQ(last, LINES) << writer;
    EXPECT_FALSE(platform::file_exists(inbox_path(folder)));
}

// A plain file stands where the folder should be, so the inbox cannot be made inside it. The error
// has to come back to the caller and name the inbox.
TEST(Inbox, AppendFailureIsReported) {
    testing::TempDir dir;
    const auto not_a_folder = dir.path() / "file";
    ASSERT_TRUE(platform::append_to_file(not_a_folder, ""));
    const Outcome written = append_inbox_command(not_a_folder, "show");
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().to_string().find("inbox"), std::string::npos) << written.error().to_string();
}

// Each block sets the variables for its own scope. APPDATA decides when it has a value, and the
// hints file, the locks and the inbox all lie in the same Zelvane folder under it.
TEST(DataFolder, FromTheEnvironment) {
    testing::TempDir dir;
    {
        testing::ScopedEnv env({{"APPDATA", platform::path_text(dir.path())}});
        ASSERT_EQ(hints_path(), dir.path() / "Zelvane" / "hints-seen");
        ASSERT_EQ(data_folder(), dir.path() / "Zelvane");
        post_inbox_command(data_folder(), "show");
        EXPECT_EQ(drain_inbox(data_folder()), Lines{"show"});
        EXPECT_EQ(lock_file_path(*data_folder(), WINDOW_PROGRAM_WORD), dir.path() / "Zelvane" / "window.lock");
        EXPECT_EQ(lock_file_path(*data_folder(), TRAY_PROGRAM_WORD), dir.path() / "Zelvane" / "tray.lock");
        EXPECT_EQ(inbox_reading_path(*data_folder()), dir.path() / "Zelvane" / "inbox.reading");
    }
#ifndef _WIN32
    {
        // An empty APPDATA counts as unset, and XDG_CONFIG_HOME comes next.
        testing::ScopedEnv env({{"APPDATA", ""}, {"XDG_CONFIG_HOME", "/xdg"}});
        EXPECT_EQ(data_folder(), fs::path("/xdg/Zelvane"));
    }
    {
        // With that one empty too, the folder is .config under HOME.
        testing::ScopedEnv env({{"APPDATA", std::nullopt}, {"XDG_CONFIG_HOME", ""}, {"HOME", "/home/u"}});
        EXPECT_EQ(data_folder(), fs::path("/home/u/.config/Zelvane"));
    }
#endif
}

// Without a data folder the inbox functions take the missing path and do nothing.
TEST(DataFolder, UnsetOrEmptyMeansNoFileTouched) {
    testing::TempDir dir;
    for (const auto& appdata : {std::optional<std::string>(), std::optional<std::string>("")}) {
        // The Linux stand-in falls back to these; without them there is no data folder either.
        testing::ScopedEnv env({{"APPDATA", appdata}, {"XDG_CONFIG_HOME", std::nullopt}, {"HOME", std::nullopt}});
        EXPECT_EQ(hints_path(), std::nullopt);
        EXPECT_EQ(data_folder(), std::nullopt);
        EXPECT_EQ(drain_inbox(data_folder()), Lines{});
        // Reported as success: having no place to write is not treated as a failed write.
        EXPECT_TRUE(append_inbox_command(data_folder(), "show"));
    }
    // A bare file name has no folder part, so no data folder can be derived from it.
    EXPECT_EQ(data_folder_of(fs::path("hints-seen")), std::nullopt);
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(LockProbe, HeldOnlyWhileSomeoneHoldsIt) {
    testing::TempDir dir;
    const auto file = lock_file_path(dir.path(), WINDOW_PROGRAM_WORD);
    EXPECT_FALSE(lock_is_held(file));
    EXPECT_FALSE(platform::file_exists(file));  // the probe creates nothing

    // The lock is held by this same process, and the probe must notice that too.
    auto lock = platform::try_lock_file(file);
    ASSERT_TRUE(lock);
    EXPECT_TRUE(lock_is_held(file));
    // Frees the lock but leaves the file, so from here on its mere existence must not count as
    // held.
    lock.reset();
    // A stale lock file left behind: not held, and the probe keeps no lock.
    EXPECT_FALSE(lock_is_held(file));
    // Would fail if the probe above had kept the lock it took.
    EXPECT_TRUE(platform::try_lock_file(file));
}

}  // namespace
}  // namespace zelv

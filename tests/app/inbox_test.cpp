#include "app/inbox.h"

#include <gtest/gtest.h>

#include "app/data_folder.h"
#include "app/lock_probe.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/path_text.h"
#include "support/helper_program.h"
#include "support/test_paths.h"

namespace zelv {
namespace {

using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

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
    ASSERT_TRUE(append_inbox_command(folder, "https://x/#s=h:1\r\n&c=quit"));  // one command, one line
    ASSERT_TRUE(append_inbox_command(folder, "quit"));
    EXPECT_EQ(drain_inbox(folder), (Lines{"show", "https://x/#s=h:1  &c=quit", "quit"}));
    EXPECT_TRUE(fs::is_empty(folder));  // both inbox and inbox.reading are gone
    EXPECT_EQ(drain_inbox(folder), Lines{});
}

TEST(Inbox, LeftoverReadingFileIsReplacedUnread) {
    testing::TempDir dir;
    ASSERT_TRUE(platform::append_to_file(inbox_reading_path(dir.path()), "stale\n"));
    ASSERT_TRUE(append_inbox_command(dir.path(), "show"));
    EXPECT_EQ(drain_inbox(dir.path()), Lines{"show"});
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(Inbox, InvalidUtf8GivesNoLinesAndIsDeleted) {
    testing::TempDir dir;
    ASSERT_TRUE(platform::append_to_file(inbox_path(dir.path()), "show\n\xC3\x28\n"));
    EXPECT_EQ(drain_inbox(dir.path()), Lines{});
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(Inbox, NoInboxCreatesNothing) {
    testing::TempDir dir;
    EXPECT_EQ(drain_inbox(dir.path()), Lines{});
    EXPECT_EQ(drain_inbox(dir.path() / "Zelvane"), Lines{});
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(Inbox, AppendFailureIsReported) {
    testing::TempDir dir;
    const auto not_a_folder = dir.path() / "file";
    ASSERT_TRUE(platform::append_to_file(not_a_folder, ""));
    const Outcome written = append_inbox_command(not_a_folder, "show");
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().to_string().find("inbox"), std::string::npos) << written.error().to_string();
}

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
        testing::ScopedEnv env({{"APPDATA", ""}, {"XDG_CONFIG_HOME", "/xdg"}});
        EXPECT_EQ(data_folder(), fs::path("/xdg/Zelvane"));
    }
    {
        testing::ScopedEnv env({{"APPDATA", std::nullopt}, {"XDG_CONFIG_HOME", ""}, {"HOME", "/home/u"}});
        EXPECT_EQ(data_folder(), fs::path("/home/u/.config/Zelvane"));
    }
#endif
}

TEST(DataFolder, UnsetOrEmptyMeansNoFileTouched) {
    testing::TempDir dir;
    for (const auto& appdata : {std::optional<std::string>(), std::optional<std::string>("")}) {
        // The Linux stand-in falls back to these; without them there is no data folder either.
        testing::ScopedEnv env({{"APPDATA", appdata}, {"XDG_CONFIG_HOME", std::nullopt}, {"HOME", std::nullopt}});
        EXPECT_EQ(hints_path(), std::nullopt);
        EXPECT_EQ(data_folder(), std::nullopt);
        EXPECT_EQ(drain_inbox(data_folder()), Lines{});
        EXPECT_TRUE(append_inbox_command(data_folder(), "show"));
    }
    EXPECT_EQ(data_folder_of(fs::path("hints-seen")), std::nullopt);
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(LockProbe, HeldOnlyWhileSomeoneHoldsIt) {
    testing::TempDir dir;
    const auto file = lock_file_path(dir.path(), WINDOW_PROGRAM_WORD);
    EXPECT_FALSE(lock_is_held(file));
    EXPECT_FALSE(platform::file_exists(file));  // the probe creates nothing

    auto lock = platform::try_lock_file(file);
    ASSERT_TRUE(lock);
    EXPECT_TRUE(lock_is_held(file));
    lock.reset();
    // A stale lock file left behind: not held, and the probe keeps no lock.
    EXPECT_FALSE(lock_is_held(file));
    EXPECT_TRUE(platform::try_lock_file(file));
}

}  // namespace
}  // namespace zelv

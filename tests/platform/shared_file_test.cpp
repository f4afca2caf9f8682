/*
 * Opens one file through several SharedFile handles and checks locking, appending and reading, and
 * whether a handle still belongs to a path. The lock belongs to a handle, not to the process, and
 * binds only those who ask for it: plain file calls go on reading and writing beside it.
 */
#include "platform/shared_file.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "support/test_paths.h"

namespace zelv {
namespace {

using platform::SharedFile;

TEST(SharedFile, OneLockHolderAtATimeEvenWithinAProcess) {
    testing::TempDir dir;
    const auto file = dir.path() / "inbox";
    // Appending creates the file, so this has to come before the handle for reading, which cannot
    // be opened on a missing one.
    auto first = SharedFile::open_for_append(file);
    ASSERT_TRUE(first);
    auto second = SharedFile::open_for_reading(file);
    ASSERT_TRUE(second);
    ASSERT_TRUE(first->try_lock());
    EXPECT_TRUE(first->try_lock()) << "a holder asking again still holds it";
    EXPECT_FALSE(second->try_lock());
    { auto moved = std::move(*first); }  // released with its last owner
    // The same handle was refused a moment ago, so a failed try must leave it fit for another.
    EXPECT_TRUE(second->try_lock());
}

TEST(SharedFile, TheLockLeavesTheContentToEveryone) {
    testing::TempDir dir;
    const auto file = dir.path() / "inbox";
    auto holder = SharedFile::open_for_append(file);
    ASSERT_TRUE(holder);
    ASSERT_TRUE(holder->try_lock());
    ASSERT_TRUE(holder->append("show\n"));
    // Openers that never lock, such as programs of earlier versions, read and write as before.
    ASSERT_TRUE(platform::append_to_file(file, "quit\n"));
    EXPECT_EQ(platform::read_file(file).value(), "show\nquit\n");
    auto reader = SharedFile::open_for_reading(file);
    ASSERT_TRUE(reader);
    // A handle just opened stands at the beginning, so the rest is the whole content, including
    // the line added without the lock.
    EXPECT_EQ(reader->read_rest().value(), "show\nquit\n");
}

TEST(SharedFile, KnowsWhetherItStillBearsTheName) {
    testing::TempDir dir;
    const auto file = dir.path() / "inbox";
    const auto moved_to = dir.path() / "inbox.reading";
    auto held = SharedFile::open_for_append(file);
    ASSERT_TRUE(held);
    EXPECT_TRUE(held->is_named_by(file));
    EXPECT_FALSE(held->is_named_by(dir.path() / "elsewhere"));

    // held stays open through the rename and must follow the file itself, not the path it was
    // opened by.
    ASSERT_TRUE(platform::rename_replacing(file, moved_to));
    EXPECT_FALSE(held->is_named_by(file)) << "renamed away";
    EXPECT_TRUE(held->is_named_by(moved_to));
    // Appending nothing still creates the file. The old name exists again but means another file,
    // so a check that the path merely exists would be wrong here.
    ASSERT_TRUE(platform::append_to_file(file, ""));
    EXPECT_FALSE(held->is_named_by(file)) << "the name went to a new file";
}

TEST(SharedFile, OpeningFailuresNameTheFile) {
    testing::TempDir dir;
    const auto missing = dir.path() / "missing";
    auto reading = SharedFile::open_for_reading(missing);
    ASSERT_FALSE(reading);
    EXPECT_NE(reading.error().to_string().find("opening"), std::string::npos) << reading.error().to_string();
    EXPECT_FALSE(platform::file_exists(missing)) << "reading creates nothing";
    EXPECT_FALSE(SharedFile::open_for_append(dir.path() / "no folder" / "inbox"));
}

}  // namespace
}  // namespace zelv

/*
 * Checks that a lock file has one holder at a time, among handles of one process and among several
 * processes, and that the lock goes when its owner or its process does. A helper program driven
 * through pipes plays the other processes: it says in one line how it stands, and a holder then
 * keeps the lock until its input closes. Reading that line before going on is what keeps the later
 * checks free of races.
 */
#include "platform/file_lock.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/child_process.h"
#include "platform/files.h"
#include "platform/path_text.h"
#include "support/helper_program.h"
#include "support/test_paths.h"

namespace zelv {
namespace {

using platform::ChildProcess;

ChildProcess start_helper(const std::vector<std::string>& args,
                          ChildProcess::Inherit inherit = ChildProcess::Inherit::pipes_only) {
    auto child = ChildProcess::start(testing::helper_program("lock_holder"), args, inherit);
    if (!child) ADD_FAILURE() << child.error().to_string();
    return std::move(child).value();
}

TEST(FileLock, OneHolderAtATimeWithinAProcess) {
    testing::TempDir dir;
    const auto file = dir.path() / "window.lock";
    ASSERT_TRUE(platform::append_to_file(file, "kept"));

    auto first = platform::try_lock_file(file);
    ASSERT_TRUE(first);
    EXPECT_FALSE(platform::try_lock_file(file));  // a second handle is refused, even here
    auto moved = std::move(*first);
    // first still contains the moved-from lock, and destroying that must not release what moved
    // now owns.
    first.reset();
    EXPECT_FALSE(platform::try_lock_file(file));  // the moved-to owner still holds it
    { auto gone = std::move(moved); }
    // The lock taken here is a temporary, so it is released again before the content is read.
    EXPECT_TRUE(platform::try_lock_file(file));
    EXPECT_EQ(platform::read_file(file).value(), "kept");  // never truncated

    EXPECT_FALSE(platform::try_lock_file(dir.path() / "missing" / "tray.lock"));
}

TEST(FileLock, ExactlyOneOfManyProcessesWins) {
    testing::TempDir dir;
    const std::string file = platform::path_text(dir.path() / "window.lock");
    std::vector<ChildProcess> racers;
    // All six are started before the first answer is read, so they compete with each other.
    for (int i = 0; i < 6; ++i) racers.push_back(start_helper({"hold", file}));
    int winners = 0;
    for (auto& racer : racers) {
        const auto said = racer.read_line();
        ASSERT_TRUE(said);
        winners += *said == "locked";
    }
    EXPECT_EQ(winners, 1);
    // The winner's input is still open, so it still holds the lock and this process is refused as
    // well.
    EXPECT_FALSE(platform::try_lock_file(dir.path() / "window.lock"));
    int zero_exits = 0;
    for (auto& racer : racers) {
        racer.close_input();
        zero_exits += racer.wait().value() == 0;
    }
    // A helper that was refused ends with a code other than zero, so the one zero belongs to the
    // winner.
    EXPECT_EQ(zero_exits, 1);
}

TEST(FileLock, DiesWithItsProcess) {
    testing::TempDir dir;
    const auto file = dir.path() / "tray.lock";
    auto holder = start_helper({"hold", platform::path_text(file)});
    ASSERT_EQ(holder.read_line(), "locked");
    EXPECT_FALSE(platform::try_lock_file(file));
    // kill leaves the helper no chance to release anything itself, so the system has to drop the
    // lock. The wait that follows makes sure the process is gone before the file is tried again.
    holder.kill();
    (void)holder.wait();
    EXPECT_TRUE(platform::try_lock_file(file));
}

TEST(FileLock, NotInheritedByAChild) {
    testing::TempDir dir;
    const auto file = dir.path() / "window.lock";
    auto lock = platform::try_lock_file(file);
    ASSERT_TRUE(lock);
    // Even a child handed everything inheritable must not get the lock.
    auto child = start_helper({"wait"}, ChildProcess::Inherit::everything_inheritable);
    ASSERT_EQ(child.read_line(), "ready");
    // Gives up this process's handle. Had the running child received a copy of it, that copy would
    // keep the file locked and the taker would be refused.
    lock.reset();
    // The child started while the lock was held still runs, yet the lock is free.
    auto taker = start_helper({"hold", platform::path_text(file)});
    EXPECT_EQ(taker.read_line(), "locked");
    taker.close_input();
    child.close_input();
    EXPECT_EQ(taker.wait().value(), 0);
    EXPECT_EQ(child.wait().value(), 0);
}

}  // namespace
}  // namespace zelv

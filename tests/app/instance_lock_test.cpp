/*
 * Runs the instance lock against real lock files in temporary folders. Retries are tested with a
 * second lock on the same file and a fake clock, where the sleep callback both moves time on and
 * lets go of the other lock, so the waiting costs no real time. Further tests cover a data folder
 * that does not exist yet, no folder at all, and a helper process probing the file during many
 * real starts.
 */
#include "app/instance_lock.h"

#include <gtest/gtest.h>

#include "app/data_folder.h"
#include "platform/child_process.h"
#include "platform/files.h"
#include "platform/path_text.h"
#include "support/fake_clock.h"
#include "support/helper_program.h"
#include "support/test_paths.h"

namespace zelv {
namespace {

namespace fs = std::filesystem;
using Outcome = InstanceLock::Outcome;

TEST(InstanceLock, ALockFoundTakenIsTriedAgainForAMoment) {
    struct Row {
        const char* name;
        int freed_after_pauses;  // -1: never
        Outcome outcome;
        int pauses;
    };
    const Row rows[] = {
        {"free: taken at once", 0, Outcome::held, 0},
        {"a probe lets go within the moment", 3, Outcome::held, 3},
        {"freed by the last try after the limit", 50, Outcome::held, 50},
        {"still held after the limit: another instance runs", -1, Outcome::refused, 50},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        testing::TempDir dir;
        const auto folder = dir.path() / "Zelvane";
        fs::create_directories(folder);
        std::optional<platform::FileLock> other;
        // With 0 the file is left free, so the first try gets it. With -1 the counter, which
        // starts at 1, never matches, and the other lock outlives the call.
        if (row.freed_after_pauses != 0) other = platform::try_lock_file(lock_file_path(folder, WINDOW_PROGRAM_WORD));
        testing::FakeClock clock;
        int pauses = 0;
        // Moving the clock here is what lets the limit pass. In the row with 50, the other lock
        // goes during the last pause and the result is still held, so one more try must follow
        // that pause.
        const auto sleep = [&](Millis pause) {
            EXPECT_EQ(pause, INSTANCE_LOCK_PAUSE);
            clock.advance(pause);
            if (++pauses == row.freed_after_pauses) other.reset();
        };
        const InstanceLock got = take_instance_lock(folder, WINDOW_PROGRAM_WORD, clock, sleep);
        EXPECT_EQ(got.outcome, row.outcome);
        EXPECT_EQ(got.lock.has_value(), row.outcome == Outcome::held);
        EXPECT_EQ(pauses, row.pauses);
    }
}

TEST(InstanceLock, MakesTheDataFolderOrRunsWithoutOne) {
    testing::TempDir dir;
    const auto folder = dir.path() / "Roaming" / "Zelvane";
    testing::FakeClock clock;
    const auto no_sleep = [](Millis) { ADD_FAILURE() << "nothing to wait for"; };
    const InstanceLock got = take_instance_lock(folder, TRAY_PROGRAM_WORD, clock, no_sleep);
    EXPECT_EQ(got.outcome, Outcome::held);
    EXPECT_TRUE(platform::file_exists(folder / "tray.lock"));
    const InstanceLock none = take_instance_lock(std::nullopt, TRAY_PROGRAM_WORD, clock, no_sleep);
    EXPECT_EQ(none.outcome, Outcome::no_data_folder);
    EXPECT_FALSE(none.lock);
}

// The tray probes window.lock on every Open and Quit; a window program starting meanwhile
// must never take the probe for a running window program.
TEST(InstanceLock, AHammeringProbeNeverTurnsAStartIntoASecondInstance) {
#ifdef _WIN32
    constexpr int STARTS = 500;  // under Wine the probe wins far more often, and each try is slower
#else
    constexpr int STARTS = 2000;
#endif
    testing::TempDir dir;
    testing::ScopedEnv env({{"APPDATA", platform::path_text(dir.path())}});
    const auto folder = dir.path() / "Zelvane";
    fs::create_directories(folder);
    auto prober = platform::ChildProcess::start(testing::helper_program("lock_holder"),
                                                {"probe", platform::path_text(lock_file_path(folder, WINDOW_PROGRAM_WORD))});
    ASSERT_TRUE(prober) << prober.error().to_string();
    // Waits until the helper is probing; otherwise the first starts could run with nothing
    // competing for the file.
    ASSERT_EQ(prober->read_line(), "probing");
    int refused = 0;
    // The returned lock is a temporary that is gone at the end of the statement, so one start
    // cannot block the next.
    for (int i = 0; i < STARTS; ++i) refused += take_window_lock().outcome != Outcome::held;
    prober->close_input();
    EXPECT_EQ(prober->wait().value(), 0);
    EXPECT_EQ(refused, 0) << "of " << STARTS << " starts";
}

}  // namespace
}  // namespace zelv

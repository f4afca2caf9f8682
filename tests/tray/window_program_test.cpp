/*
 * Drives the tray's open and quit actions against a temporary data folder and checks what they
 * leave behind: an inbox line, a start, or nothing. A lock held by a separate helper process
 * decides the path. While it is held, both actions become inbox lines; otherwise open starts the
 * program file found from the tray's own path, and quit does nothing. Fixture records starts
 * instead of making them, while the last test starts a copied helper for real and reads the report
 * it writes.
 */
#include "tray/window_program.h"

#include <gtest/gtest.h>

#include "app/data_folder.h"
#include "app/inbox.h"
#include "platform/child_process.h"
#include "platform/files.h"
#include "platform/path_text.h"
#include "platform/start_program.h"
#include "support/helper_program.h"
#include "support/test_paths.h"

namespace zelv {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

std::string exe(std::string_view base) { return std::string(base) + std::string(platform::EXECUTABLE_SUFFIX); }

// Appending an empty string creates the file without changing one that exists. A failed ASSERT
// here leaves this helper and not the calling test.
void touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(platform::append_to_file(file, ""));
}

// The tray's actions with a temporary data folder and a recorded start.
struct Fixture {
    testing::TempDir dir;
    fs::path folder = dir.path() / "Zelvane";
    std::vector<fs::path> started;
    WindowProgramAccess access;

    // The data folder is named but not created, so a test can check that an action left it absent.
    // The start callback captures this, so a Fixture has to stay where it was built.
    Fixture() {
        access.data_folder = folder;
        access.own_program = dir.path() / "bin" / exe("zelv-tray");
        access.start = [this](const fs::path& p) { started.push_back(p); };
    }
    fs::path app_next_to_tray() const { return dir.path() / "bin" / exe("zelv-app"); }
    // Draining also empties the inbox, which is why a second call returns just the lines written
    // since the first.
    Lines inbox() const { return drain_inbox(folder); }
};

// The lock has to belong to another process to look like a running window program. Waiting for
// "locked" orders the steps: without it, the caller could probe before the helper holds the lock.
// The returned child must be kept for as long as the lock is needed.
platform::ChildProcess hold_window_lock(const fs::path& folder) {
    fs::create_directories(folder);
    auto holder = platform::ChildProcess::start(
        testing::helper_program("lock_holder"),
        {"hold", platform::path_text(lock_file_path(folder, WINDOW_PROGRAM_WORD))});
    EXPECT_TRUE(holder);
    EXPECT_EQ(holder->read_line(), "locked");
    return std::move(holder).value();
}

TEST(WindowProgram, RunningOneGetsOneLinePerActionAndNoStart) {
    Fixture f;
    touch(f.app_next_to_tray());
    auto holder = hold_window_lock(f.folder);
    EXPECT_TRUE(window_program_running(f.folder));

    open_window_program(f.access);
    EXPECT_EQ(f.inbox(), Lines{"show"});
    quit_window_program(f.access);
    EXPECT_EQ(f.inbox(), Lines{"quit"});
    EXPECT_TRUE(f.started.empty());
    // End of input tells the helper to let go and leave, here with exit code 0.
    holder.close_input();
    EXPECT_EQ(holder.wait().value(), 0);
}

TEST(WindowProgram, StaleLockFileMeansNotRunning) {
    Fixture f;
    touch(f.app_next_to_tray());
    auto holder = hold_window_lock(f.folder);
    // A killed holder leaves its file behind but no lock on it. The wait that follows makes sure
    // the process is gone before the probe.
    holder.kill();
    (void)holder.wait();
    ASSERT_TRUE(platform::file_exists(lock_file_path(f.folder, WINDOW_PROGRAM_WORD)));
    EXPECT_FALSE(window_program_running(f.folder));

    quit_window_program(f.access);  // no line when nobody would read it
    EXPECT_FALSE(platform::file_exists(inbox_path(f.folder)));
    open_window_program(f.access);
    open_window_program(f.access);  // a second Open before the first took its lock starts again
    EXPECT_EQ(f.started, (std::vector<fs::path>{f.app_next_to_tray(), f.app_next_to_tray()}));
    EXPECT_FALSE(platform::file_exists(inbox_path(f.folder)));
    EXPECT_FALSE(window_program_running(f.folder));  // the probe kept no lock
}

TEST(WindowProgram, WithoutDataFolderOpenStartsAndQuitWritesNothing) {
    Fixture f;
    touch(f.app_next_to_tray());
    f.access.data_folder.reset();
    EXPECT_FALSE(window_program_running(std::nullopt));
    quit_window_program(f.access);
    open_window_program(f.access);
    EXPECT_EQ(f.started, std::vector<fs::path>{f.app_next_to_tray()});
    EXPECT_FALSE(fs::exists(f.folder));

    // No folder and no program file: nothing at all.
    Fixture g;
    // Nothing was touched in this fixture, so the search finds no candidate and open returns
    // without a start.
    g.access.data_folder.reset();
    open_window_program(g.access);
    EXPECT_TRUE(g.started.empty());
}

TEST(WindowProgram, CandidateOrder) {
    testing::TempDir dir;
    const fs::path main_bundle = dir.path() / "Zelvane.app" / "Contents";
    const fs::path tray_folder = main_bundle / "Library" / "LoginItems" / "ZelvaneTray.app" / "Contents" / "MacOS";
    const fs::path tray = tray_folder / exe("zelv-tray");
    const fs::path next_to = tray_folder / exe("zelv-app");
    const fs::path bundled = main_bundle / "MacOS" / exe("zelv-app");

    EXPECT_EQ(locate_window_program(tray), std::nullopt);
    touch(bundled);
    // Counted from the tray's MacOS folder: Contents, ZelvaneTray.app, LoginItems, Library, then
    // the outer Contents.
    EXPECT_EQ(locate_window_program(tray), bundled);  // five folders up, then MacOS
    touch(next_to);
    EXPECT_EQ(locate_window_program(tray), next_to);  // next to the tray comes first

    // Too few folders above, no own path, or a bare name: none.
    EXPECT_EQ(locate_window_program(tray_folder.root_path() / "a" / exe("zelv-tray")), std::nullopt);
    EXPECT_EQ(locate_window_program(std::nullopt), std::nullopt);
    EXPECT_EQ(locate_window_program(fs::path(exe("zelv-tray"))), std::nullopt);
}

TEST(WindowProgram, StartedProgramGetsNoArgumentsAndNullStandardHandles) {
    testing::TempDir dir;
    const fs::path app = dir.path() / "bin" / exe("zelv-app");
    fs::create_directories(app.parent_path());
    // The probe takes the window program's name, so the ordinary search beside the tray finds it.
    fs::copy_file(testing::helper_program("start_probe"), app);
    const fs::path report = dir.path() / "report";
    // The started child inherits this variable and learns from it where to write its report.
    testing::ScopedEnv env({{"ZELV_START_PROBE_REPORT", platform::path_text(report)}});

    // The live access brings the real start function. Both paths are replaced, so the search and
    // the lock probe stay inside the temporary folder.
    WindowProgramAccess access = live_window_program_access();
    access.data_folder = dir.path() / "Zelvane";
    access.own_program = dir.path() / "bin" / exe("zelv-tray");
    open_window_program(access);
    // A detached start leaves no child to wait on, so the report's appearance is the sign that it
    // ran.
    ASSERT_TRUE(testing::wait_for_file(report));
    EXPECT_EQ(platform::read_file(report).value(), "arguments=0\nstdin=null\nstdout=null\nstderr=null\n");

    // A program that cannot start gives an error, which Open drops.
    EXPECT_FALSE(platform::start_detached(dir.path() / exe("missing")));
}

}  // namespace
}  // namespace zelv

/*
 * Runs the whole start of the window program against a StartRig, which stands in for the system
 * and logs in "asked" what the start wants from it, in order. A test sets up files, locks and
 * failures, calls main with arguments and then compares the log, the error lines and the App that
 * was handed over to run. The window lock decides the path: whoever gets it drains the inbox,
 * starts the tray and opens the window, while a later instance appends a command to the inbox and
 * ends. Demo runs and runs without a data folder go round the lock.
 */
#include "window/app_main.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/demo_backend.h"
#include "app/inbox.h"
#include "platform/files.h"
#include "platform/path_text.h"
#include "platform/start_program.h"
#include "window/start_rig.h"

namespace zelv {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;
using Log = std::vector<std::string>;
using testing::StartRig;
using testing::touch;

const std::string LINK = "zelv://pair/a.example:7400/ABCD-EFGH";

// The order matters: the lock comes before the drain, so that only the owner empties the inbox,
// and the drain comes before the run, so that old commands are gone when the window opens. No
// probe of tray.lock is in the log, because that file does not exist here.
TEST(AppMain, FirstInstanceInTheOrderOfTheStart) {
    StartRig rig;
    touch(rig.tray_next_to_app());
    // Written before the start, so this link is older than the window and has to be thrown away,
    // not applied.
    ASSERT_TRUE(append_inbox_command(rig.data_folder, LINK)) << "left from an earlier run";
    EXPECT_EQ(rig.main({}), 0);
    EXPECT_EQ(rig.asked, (Log{"elevated?", "lock window.lock", "drain", "start zelv-tray" +
                              std::string(platform::EXECUTABLE_SUFFIX), "live backend", "vpn watch", "run"}));
    EXPECT_TRUE(rig.window_lock_held_while_running);
    // Taking the lock here works only if main has let go of it.
    EXPECT_TRUE(platform::try_lock_file(rig.window_lock())) << "released once the window is gone";
    EXPECT_EQ(rig.watched_shared, rig.live_shared) << "the watch reports into the live backend's state";
    ASSERT_TRUE(rig.ran);
    EXPECT_FALSE(rig.ran->invite_loaded) << "a stale command is not applied";
    EXPECT_TRUE(drain_inbox(rig.data_folder).empty());
    EXPECT_TRUE(rig.error_lines.empty());
}

// Checks the App at the moment it is handed to the window. Each row names what differs from a
// plain start, and the defaults of Row are the expected results of that plain start.
TEST(AppMain, TheAppAsBuilt) {
    struct Row {
        const char* why;
        Args args;
        bool animation = true;
        bool hints_file = false;
        bool has_appdata = true;
        ThemeChoice theme = ThemeChoice::System;
    };
    const Row rows[] = {
        {.why = "plain"},
        {.why = "dark, no animations, tips dismissed", .args = {"--dark"}, .animation = false, .hints_file = true,
         .theme = ThemeChoice::Dark},
        {.why = "light over dark", .args = {"--dark", "--light"}, .theme = ThemeChoice::Light},
        {.why = "without a data folder there is no hints file", .has_appdata = false},
    };
    for (const auto& row : rows) {
        StartRig rig;
        rig.animation = row.animation;
        rig.has_appdata = row.has_appdata;
        rig.first_status.server = "svc.example:7400";
        // The mere presence of the file counts as tips dismissed; nothing is written into it here.
        if (row.hints_file) touch(rig.data_folder / "hints-seen");
        EXPECT_EQ(rig.main(row.args), 0) << row.why;
        ASSERT_TRUE(rig.ran) << row.why;
        const App& app = *rig.ran;
        EXPECT_EQ(app.theme_choice, row.theme) << row.why;
        EXPECT_EQ(app.animate, row.animation) << row.why;
        EXPECT_EQ(app.hints_seen, row.hints_file) << row.why;
        EXPECT_EQ(app.hints_file.has_value(), row.has_appdata) << row.why;
        EXPECT_TRUE(app.live) << row.why;
        EXPECT_EQ(app.status.server, "svc.example:7400") << row.why << ": polled once before the window";
        EXPECT_EQ(app.reach, ServiceReach::ready) << row.why;
        // Fonts and palette belong to the first frame, and no frame is drawn here, so both must
        // still be unset.
        EXPECT_FALSE(app.fonts_installed) << row.why;
        EXPECT_FALSE(app.applied_palette) << row.why;
    }
}

TEST(AppMain, AnInviteArgumentFillsTheForm) {
    StartRig rig;
    // The web form of an invitation: s becomes the server, c the code, shown as ABCD-EFGH, and n
    // the name of the sender. LINK comes second and must leave no trace.
    EXPECT_EQ(rig.main({"https://x.example/#s=b.example:1&c=ABCDEFGH&n=Ann", LINK}), 0);
    ASSERT_TRUE(rig.ran);
    EXPECT_EQ(rig.ran->server_field, "b.example:1") << "only the first link";
    EXPECT_EQ(rig.ran->code_field, "ABCD-EFGH");
    EXPECT_EQ(rig.ran->invite_name, "Ann");
    EXPECT_TRUE(rig.ran->server_locked);
}

// The rig offers a reason for each step that the demo must skip: an elevated process, a tray
// program to start, a held window lock and a waiting command. The log may hold nothing but the
// run.
TEST(AppMain, DemoSkipsHopLockInboxAndTrayWhileAWindowProgramRuns) {
    StartRig rig;
    rig.elevated = true;
    touch(rig.tray_next_to_app());
    const auto running = rig.hold(rig.window_lock());
    ASSERT_TRUE(append_inbox_command(rig.data_folder, "show"));
    for (const Args& args : {Args{"--demo"}, Args{"--welcome", "--demo", LINK}}) {
        // The rig is shared by both runs, so the log and the App of the first are cleared;
        // otherwise the second could pass on old results.
        rig.asked.clear();
        rig.ran.reset();
        EXPECT_EQ(rig.main(args), 0);
        EXPECT_EQ(rig.asked, Log{"run"}) << args.size();
        ASSERT_TRUE(rig.ran);
        EXPECT_FALSE(rig.ran->live);
        EXPECT_TRUE(dynamic_cast<DemoBackend*>(rig.ran->backend.get()));
    }
    // From here on the App is the one of the last run in the loop, the one started with --welcome
    // and the link.
    EXPECT_EQ(rig.ran->server_field, "a.example:7400") << "the demo applies its link itself";
    EXPECT_TRUE(rig.ran->status.server.empty()) << "--welcome shapes the demo";
    EXPECT_EQ(drain_inbox(rig.data_folder), std::vector<std::string>{"show"}) << "the inbox is left alone";
}

// Switches count only as exact words: other capitals or an extra letter give a normal live start,
// which begins with the question about elevation.
TEST(AppMain, NoSwitchLookalikesMeanLive) {
    for (const char* arg : {"--Demo", "--demox"}) {
        StartRig rig;
        EXPECT_EQ(rig.main({arg}), 0);
        ASSERT_TRUE(rig.ran);
        EXPECT_TRUE(rig.ran->live) << arg;
        EXPECT_EQ(rig.asked.front(), "elevated?") << arg;
    }
}

// The second instance passes on one line and stops: no drain, no tray, though its program is
// there, and no window. The link goes over as it was typed, since the instance that reads the
// inbox does the parsing.
TEST(AppMain, ASecondInstanceHandsItsCommandOnAndEnds) {
    struct Row {
        const char* why;
        Args args;
        std::string line;
    };
    // Each line of the inbox is a command of its own, so a line break inside an argument could
    // slip in a second one, such as "quit". Each break character becomes one space: "\n" gives
    // one, "\r\n" gives two.
    const Row rows[] = {
        {"no link: show", {"--dark"}, "show"},
        {"a link, unchanged", {LINK}, LINK},
        {"two links: the first", {"--dark", LINK, "zelv://pair/b.example:1/ABCD-EFGH"}, LINK},
        {"a link as it stood, spaces and capitals too", {" ZELV://Pair/x "}, " ZELV://Pair/x "},
        {"a line feed inside a link makes no second line", {"zelv://pair/a:1/\nquit"}, "zelv://pair/a:1/ quit"},
        {"nor does a carriage return", {"zelv://pair/a:1/\r\nshow"}, "zelv://pair/a:1/  show"},
    };
    for (const auto& row : rows) {
        StartRig rig;
        touch(rig.tray_next_to_app());
        // Must live until main has returned; if the lock were let go earlier, main would become
        // the first instance.
        const auto running = rig.hold(rig.window_lock());
        EXPECT_EQ(rig.main(row.args), 0) << row.why;
        EXPECT_EQ(rig.asked, (Log{"elevated?", "lock window.lock", "append"})) << row.why;
        EXPECT_EQ(drain_inbox(rig.data_folder), std::vector<std::string>{row.line}) << row.why;
        EXPECT_TRUE(rig.error_lines.empty()) << row.why;
    }
}

TEST(AppMain, AnInboxThatCannotBeWrittenIsReportedAndTheStartEnds) {
    StartRig rig;
    // A file where the data folder should be: neither the lock nor the inbox can be opened.
    touch(rig.data_folder);
    // A lock that cannot be opened leads down the same path as a held one: the start goes on to
    // the hand-off. When that fails too, it is told in one error line, and the exit code is still
    // 0.
    EXPECT_EQ(rig.main({LINK}), 0);
    EXPECT_EQ(rig.asked, (Log{"elevated?", "lock window.lock", "append"}));
    ASSERT_EQ(rig.error_lines.size(), 1u);
    EXPECT_EQ(rig.error_lines[0].rfind("zelvane: ", 0), 0u) << rig.error_lines[0];
    EXPECT_NE(rig.error_lines[0].find("inbox"), std::string::npos) << rig.error_lines[0];
}

// A held tray.lock means that a tray is running. The lock is probed only when there is a data
// folder and the file exists; in the other cases the tray is started without asking.
TEST(AppMain, TheTrayStartsUnlessItRuns) {
    enum class TrayLock { none, free, held };
    enum class Where { missing, next_to, bundle, both };
    struct Row {
        const char* why;
        bool has_appdata = true;
        TrayLock lock = TrayLock::none;
        Where where = Where::next_to;
        bool start_fails = false;
        bool started = true;
        // Whether a probe is possible at all; the check below also asks for a tray.lock to be
        // there.
        bool probed = true;
    };
    const Row rows[] = {
        {.why = "no tray.lock: started"},
        {.why = "a tray.lock that exists but is free: started", .lock = TrayLock::free},
        {.why = "a held tray.lock: not started", .lock = TrayLock::held, .started = false},
        {.why = "no APPDATA: started without a probe", .has_appdata = false, .probed = false},
        {.why = "no tray program: nothing", .where = Where::missing, .started = false},
        {.why = "the bundle layout", .where = Where::bundle},
        {.why = "next to the window program first", .where = Where::both},
        {.why = "a failed start is told, the start goes on", .start_fails = true},
    };
    for (const auto& row : rows) {
        StartRig rig;
        rig.has_appdata = row.has_appdata;
        rig.tray_start_fails = row.start_fails;
        // Declared out here so that the lock is held through the call of main, not just inside the
        // if.
        std::optional<platform::FileLock> tray;
        if (row.lock != TrayLock::none) touch(rig.tray_lock());
        if (row.lock == TrayLock::held) tray = rig.hold(rig.tray_lock());
        const auto tray_file = rig.program("zelv-tray");
        // The layout of a macOS bundle: from the folder of the window program one step up, then
        // down into the login item.
        const fs::path bundled =
            rig.program_folder.parent_path() / "Library/LoginItems/ZelvaneTray.app/Contents/MacOS" / tray_file;
        if (row.where == Where::next_to || row.where == Where::both) touch(rig.tray_next_to_app());
        if (row.where == Where::bundle || row.where == Where::both) touch(bundled);

        EXPECT_EQ(rig.main({}), 0) << row.why;
        std::vector<fs::path> expected;
        // A start that fails is expected here as well, since the rig notes the attempt. With both
        // programs present, the one next to the window program is taken.
        if (row.started) expected.push_back(row.where == Where::bundle ? bundled : rig.tray_next_to_app());
        EXPECT_EQ(rig.started, expected) << row.why;
        const bool probed = std::find(rig.asked.begin(), rig.asked.end(), "probe tray.lock") != rig.asked.end();
        EXPECT_EQ(probed, row.probed && row.lock != TrayLock::none) << row.why;
        if (row.start_fails) {
            EXPECT_EQ(rig.error_lines, std::vector<std::string>{"zelvane: the tray did not start: starting " +
                                                                platform::path_text(tray_file) + ": no such program"})
                << row.why;
        } else {
            EXPECT_TRUE(rig.error_lines.empty()) << row.why;
        }
        EXPECT_TRUE(rig.ran) << row.why << ": the window opens all the same";
        // The probe has to take the free lock to learn that it is free, so it must also give it
        // back, or the tray just started could not get it.
        if (row.lock == TrayLock::free) {
            EXPECT_TRUE(platform::try_lock_file(rig.tray_lock())) << "the probe let go";
        }
    }
}

// Without a data folder there is no place for a lock or an inbox, so the program cannot tell that
// another one runs and opens its own window.
TEST(AppMain, WithoutAppDataNoLockAndNoHandOff) {
    StartRig rig;
    rig.has_appdata = false;
    // Held so that any attempt at the lock would fail and show up as a missing window.
    const auto other = rig.hold(rig.window_lock());
    EXPECT_EQ(rig.main({LINK}), 0);
    ASSERT_TRUE(rig.ran) << "runs as the only instance";
    EXPECT_EQ(std::count(rig.asked.begin(), rig.asked.end(), "lock window.lock"), 0);
    EXPECT_EQ(std::count(rig.asked.begin(), rig.asked.end(), "drain"), 0);
    EXPECT_FALSE(rig.ran->hints_file);
}

// Unlike a failed tray or inbox, a window that cannot run changes the exit code, to 1.
TEST(AppMain, AWindowThatCannotRunEndsWithOne) {
    StartRig rig;
    rig.window_error = "no OpenGL";
    EXPECT_EQ(rig.main({}), 1);
    EXPECT_EQ(rig.error_lines, std::vector<std::string>{"Error: no OpenGL"});
    EXPECT_TRUE(platform::try_lock_file(rig.window_lock())) << "the lock is let go all the same";
}

}  // namespace
}  // namespace zelv

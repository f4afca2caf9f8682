/*
 * Checks how the tray starts, from its command line to its first tick. The early tests take the
 * switches, the demo histories and the file lock one at a time. The later ones run tray_main
 * through the Start fixture, which passes in callbacks for the lock, the live backend, the
 * animation setting and the run itself. Those callbacks note most requests in order and keep the
 * finished TrayApp, so a test can compare the sequence and then inspect or tick the app without a
 * real event loop.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/data_folder.h"
#include "platform/path_text.h"
#include "support/fake_clock.h"
#include "support/helper_program.h"
#include "support/test_paths.h"
#include "tray/demo_states.h"
#include "tray/tray_lock.h"
#include "tray/tray_main.h"
#include "tray/tray_sim.h"
#include "tray/tray_switches.h"

namespace zelv {
namespace {

using Args = std::vector<std::string>;
using Log = std::vector<std::string>;

TEST(TraySwitches, Table) {
    struct Row {
        Args args;
        TraySwitches expected;
        const char* why;
    };
    // These rows hold only the switches, without the program name that Start::main puts in front.
    // The expected pair is the demo flag, then the state; an unusable state falls back to plain
    // and does not turn demo mode off.
    const Row rows[] = {
        {{}, {false, DemoState::plain}, "no arguments: live"},
        {{"--state", "off"}, {false, DemoState::off}, "a state without --demo is only read in demo mode"},
        {{"--demo"}, {true, DemoState::plain}, "plain demo"},
        {{"--demo", "--demo"}, {true, DemoState::plain}, "twice is once"},
        {{"--state", "connecting", "--demo"}, {true, DemoState::connecting}, "the state may come first"},
        {{"--demo", "--state", "off"}, {true, DemoState::off}, "off"},
        {{"--demo", "--state", "problem"}, {true, DemoState::problem}, "problem"},
        {{"--demo", "--state"}, {true, DemoState::plain}, "a trailing --state"},
        {{"--demo", "--state", "Off"}, {true, DemoState::plain}, "case matters"},
        {{"--demo", "--state", "problem", "--state", "off"}, {true, DemoState::problem}, "only the first --state"},
        {{"--DEMO", "-demo", "demo"}, {false, DemoState::plain}, "only the whole word"},
        {{"--demo", "--state", "--state", "off"}, {true, DemoState::plain}, "the word after the first --state"},
    };
    for (const auto& row : rows) EXPECT_EQ(read_tray_switches(row.args), row.expected) << row.why;
}

// Every status the demo hands out before it has to step again.
std::vector<Status> queued(DemoBackend& demo) {
    // Draining empties the demo's queue, so callers keep the result instead of asking twice.
    std::vector<Status> out;
    while (auto status = demo.take_status()) out.push_back(std::move(*status));
    return out;
}

TEST(DemoStates, EachLeavesOnlyItsOwnHistory) {
    testing::FakeClock clock;
    struct Row {
        DemoState state;
        std::vector<ConnState> states;
        const char* why;
    };
    const Row rows[] = {
        {DemoState::off, {ConnState::disconnected}, "off"},
        {DemoState::connecting, {ConnState::disconnected, ConnState::connecting}, "connecting"},
        {DemoState::problem, {ConnState::disconnected, ConnState::disconnected, ConnState::paused}, "problem"},
    };
    for (const auto& row : rows) {
        // A fresh backend for each row, so that one state's queued statuses cannot show up in the
        // next.
        DemoBackend demo(clock);
        apply_demo_state(demo, row.state);
        const auto statuses = queued(demo);
        std::vector<ConnState> states;
        for (const auto& s : statuses) states.push_back(s.state);
        EXPECT_EQ(states, row.states) << row.why;
        // An uptime would mean that part of a connected history had slipped into a state that was
        // never connected.
        for (const auto& s : statuses) EXPECT_FALSE(s.uptime_s) << row.why;
    }
    // The table compares connection states only. This part looks inside the problem history:
    // nothing blocking at first, then the other VPN appears, and the last status carries the
    // problem whose advice names that VPN.
    DemoBackend demo(clock);
    demo_state_problem(demo);
    const auto statuses = queued(demo);
    // Has to be an ASSERT, because the lines below index up to statuses[2].
    ASSERT_EQ(statuses.size(), 3u);
    EXPECT_TRUE(statuses[0].vpns.empty());
    EXPECT_EQ(statuses[1].vpns, (std::vector<std::string>{"Cloudflare WARP"}));
    ASSERT_TRUE(statuses[2].problem);
    EXPECT_EQ(statuses[2].problem->slug, "self_check");
    EXPECT_EQ(statuses[2].problem->next,
              "Cloudflare WARP is on and may be blocking Zelvane. Turn it off and Zelvane tries again by itself.");
    DemoBackend plain(clock);
    apply_demo_state(plain, DemoState::plain);
    EXPECT_EQ(queued(plain).size(), DEMO_START_STEPS) << "the plain demo keeps its minute of history";
}

TEST(TrayLock, HeldRefusedOrWithoutDataFolder) {
    testing::TempDir dir;
    // Not created here, so the first take_tray_lock has to make the whole path down to the lock
    // file.
    const auto appdata = dir.path() / "Roaming";
    {
        testing::ScopedEnv env({{"APPDATA", platform::path_text(appdata)}});
        TrayLock first = take_tray_lock();
        EXPECT_EQ(first.outcome, TrayLock::Outcome::held);
        EXPECT_TRUE(first.lock);
        EXPECT_TRUE(std::filesystem::exists(appdata / "Zelvane" / "tray.lock")) << "the data folder is made";
        // Taken while first is still alive, which shows that the lock also excludes a second
        // holder within the same process.
        TrayLock second = take_tray_lock();
        EXPECT_EQ(second.outcome, TrayLock::Outcome::refused);
        EXPECT_FALSE(second.lock);
        first.lock.reset();
        // The temporary TrayLock dies at the end of this statement and lets go of the lock again.
        EXPECT_EQ(take_tray_lock().outcome, TrayLock::Outcome::held) << "a released lock can be taken again";
    }
    {
        // All three variables have to be overridden: a value left over from the machine running
        // the test could still lead to a data folder.
        testing::ScopedEnv env({{"APPDATA", std::nullopt}, {"XDG_CONFIG_HOME", std::nullopt}, {"HOME", std::nullopt}});
        const TrayLock none = take_tray_lock();
        EXPECT_EQ(none.outcome, TrayLock::Outcome::no_data_folder);
        EXPECT_FALSE(none.lock);
    }
}

// tray_main with every outside part replaced, writing down what it was asked to do.
struct Start {
    testing::FakeClock clock;
    TrayLock::Outcome lock_outcome = TrayLock::Outcome::held;
    std::optional<std::filesystem::path> lock_file;  // a real lock, held while it is taken
    bool animation = true;
    Log asked;
    // Stays empty when tray_main returns without calling run, as it does when the lock is refused.
    std::optional<TrayApp> ran;

    void main(Args args) {
        // Filled by position: clock, take the lock, make the live backend, read the animation
        // setting, run. The animation callback leaves no entry in asked, so the expected logs do
        // not mention it.
        const TrayStart start{
            clock,
            [this] {
                asked.push_back("lock");
                TrayLock lock{lock_outcome, std::nullopt};
                // A real file lock is taken only if the test names a file. Otherwise the outcome
                // alone steers tray_main, and "held" comes with an empty lock.
                if (lock_outcome == TrayLock::Outcome::held && lock_file) lock.lock = platform::try_lock_file(*lock_file);
                return lock;
            },
            [this]() -> std::unique_ptr<Backend> {
                asked.push_back("live backend");
                return std::make_unique<testing::FakeBackend>(backend);
            },
            [this] { return animation; },
            [this](TrayApp app) {
                asked.push_back("run");
                // Tries the same file again from inside the run. Failing to get it proves that
                // tray_main still has the lock; a success would be released at once and leave the
                // flag false.
                if (lock_file) held_while_running = !platform::try_lock_file(*lock_file);
                // Keeps the app past the end of tray_main so that tests can examine and tick it.
                ran = std::move(app);
            },
        };
        args.insert(args.begin(), "zelv-tray");
        tray_main(args, start);
    }

    testing::BackendState backend;
    bool held_while_running = false;
};

TEST(TrayMain, LiveModeTakesTheLockBeforeAnythingElse) {
    struct Row {
        const char* why;
        Args args;
        TrayLock::Outcome lock;
        Log asked;
    };
    // The demo row is given a refused lock on purpose: the run still happens, and "lock" is
    // missing from the log, so demo mode cannot have asked for it.
    const Row rows[] = {
        {"held: runs on the live backend", {}, TrayLock::Outcome::held, {"lock", "live backend", "run"}},
        {"a state without --demo is ignored", {"--state", "off"}, TrayLock::Outcome::held,
         {"lock", "live backend", "run"}},
        {"no data folder: runs unlocked", {}, TrayLock::Outcome::no_data_folder, {"lock", "live backend", "run"}},
        {"refused: nothing starts", {}, TrayLock::Outcome::refused, {"lock"}},
        {"demo: no lock, no poll thread", {"--demo"}, TrayLock::Outcome::refused, {"run"}},
    };
    for (const auto& row : rows) {
        Start start;
        start.lock_outcome = row.lock;
        start.main(row.args);
        EXPECT_EQ(start.asked, row.asked) << row.why;
        // The refused row leaves no app to look at. For the others, the checks below pin the state
        // before the first tick, which is the same in live and demo mode.
        if (!start.ran) continue;
        EXPECT_EQ(start.ran->summary.status_line, "Looking for the Zelvane service") << row.why;
        EXPECT_EQ(start.ran->summary.icon, IconKind::Off) << row.why;
        EXPECT_EQ(start.ran->status, Status{}) << row.why;
        EXPECT_EQ(start.ran->tick_count, 0u) << row.why;
        EXPECT_FALSE(start.ran->ui) << row.why;
    }
}

TEST(TrayMain, TheLockIsHeldThroughTheRunAndReleasedAfter) {
    testing::TempDir dir;
    Start start;
    start.lock_file = dir.path() / "tray.lock";
    start.main({});
    EXPECT_TRUE(start.held_while_running);
    // The app is still alive in start.ran at this point, so the lock must belong to the tray_main
    // call and not to the app.
    EXPECT_TRUE(platform::try_lock_file(*start.lock_file)) << "released when tray_main returns";
}

TEST(TrayMain, AnimationFollowsTheSystemSetting) {
    for (const bool on : {true, false}) {
        Start start;
        start.animation = on;
        start.main({"--demo"});
        ASSERT_TRUE(start.ran);
        EXPECT_EQ(start.ran->animate, on);
    }
}

TEST(TrayMain, FirstTickOfEachDemoState) {
    struct Row {
        Args args;
        std::string status_line;
        IconKind icon;
    };
    const Row rows[] = {
        {{"--demo"}, "Connected, 3 connections braided", IconKind::Connected},
        {{"--demo", "--state", "off"}, "Not connected", IconKind::Off},
        {{"--state", "connecting", "--demo"}, "Connecting", IconKind::Connecting},
        {{"--demo", "--state", "problem"}, "Turned off, your internet was not working through Zelvane", IconKind::Alert},
    };
    for (const auto& row : rows) {
        Start start;
        start.main(row.args);
        ASSERT_TRUE(start.ran);
        // One tick has to work through the whole queue, and the summary follows the last status.
        // For "problem" that means two disconnected statuses, then the paused one, which gives the
        // "Turned off" line and the alert icon.
        tray_tick(*start.ran, start.clock.now());
        EXPECT_EQ(start.ran->summary.status_line, row.status_line) << row.args.back();
        EXPECT_EQ(start.ran->summary.icon, row.icon) << row.args.back();
        EXPECT_FALSE(start.ran->backend->take_status()) << "the first tick drained the queued history";
    }
}

}  // namespace
}  // namespace zelv

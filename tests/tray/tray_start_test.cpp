#include <gtest/gtest.h>

#include <vector>

#include "app/data_folder.h"
#include "platform/path_text.h"
#include "support/fake_clock.h"
#include "support/helper_program.h"
#include "support/test_paths.h"
#include "tray/demo_states.h"
#include "tray/tray_lock.h"
#include "tray/tray_switches.h"

namespace zelv {
namespace {

using Args = std::vector<std::string>;

TEST(TraySwitches, Table) {
    struct Row {
        Args args;
        TraySwitches expected;
        const char* why;
    };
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
        DemoBackend demo(clock);
        apply_demo_state(demo, row.state);
        const auto statuses = queued(demo);
        std::vector<ConnState> states;
        for (const auto& s : statuses) states.push_back(s.state);
        EXPECT_EQ(states, row.states) << row.why;
        for (const auto& s : statuses) EXPECT_FALSE(s.uptime_s) << row.why;
    }
    DemoBackend demo(clock);
    demo_state_problem(demo);
    const auto statuses = queued(demo);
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
    const auto appdata = dir.path() / "Roaming";
    {
        testing::ScopedEnv env({{"APPDATA", platform::path_text(appdata)}});
        TrayLock first = take_tray_lock();
        EXPECT_EQ(first.outcome, TrayLock::Outcome::held);
        EXPECT_TRUE(first.lock);
        EXPECT_TRUE(std::filesystem::exists(appdata / "Zelvane" / "tray.lock")) << "the data folder is made";
        TrayLock second = take_tray_lock();
        EXPECT_EQ(second.outcome, TrayLock::Outcome::refused);
        EXPECT_FALSE(second.lock);
        first.lock.reset();
        EXPECT_EQ(take_tray_lock().outcome, TrayLock::Outcome::held) << "a released lock can be taken again";
    }
    {
        testing::ScopedEnv env({{"APPDATA", std::nullopt}, {"XDG_CONFIG_HOME", std::nullopt}, {"HOME", std::nullopt}});
        const TrayLock none = take_tray_lock();
        EXPECT_EQ(none.outcome, TrayLock::Outcome::no_data_folder);
        EXPECT_FALSE(none.lock);
    }
}

}  // namespace
}  // namespace zelv

// The App driven over the demo backend, as a person trying the demo would.
#include <gtest/gtest.h>

#include "app/app.h"
#include "app/demo_start.h"
#include "support/fake_clock.h"

namespace zelv {
namespace {

using testing::FakeClock;

// An App on the demo backend, with a clock that moves only when told. The clock is declared first
// because app is built from it. The constructor polls once, so a test begins with the start-up
// snapshots already taken in.
struct DemoRig {
    FakeClock clock;
    App app;

    explicit DemoRig(const DemoSwitches& switches) : app(make_window_demo(clock, switches), clock) {
        app.poll_backend();
    }

    // One frame after half a second, the simulator's step.
    void frame() {
        // The clock moves before the poll; the other way round the poll would find no time gone
        // and no new step.
        clock.advance(DEMO_STEP);
        app.poll_backend();
    }
};

// Each row sends the form from a start without a pairing and follows the steps to the end:
// connected, or waiting for approval until cancelled.
TEST(AppOverDemo, PairsFromAFreshStart) {
    struct Row {
        const char* name;
        DemoSwitches switches;
        std::string_view code;
        bool waiting;
    };
    const Row rows[] = {
        {"welcome, a code that connects", {.welcome = true}, DEMO_CODE_SUCCESS, false},
        {"welcome, a code that waits for approval", {.welcome = true}, DEMO_CODE_WAITING, true},
        {"no service: installed first, then the form is sent again", {.no_service = true}, DEMO_CODE_SUCCESS, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        DemoRig rig(row.switches);
        EXPECT_EQ(rig.app.status.state, ConnState::disconnected);
        EXPECT_EQ(rig.app.server_field, "");
        // The blanks around the address are typed on purpose: the check after the loop expects the
        // field without them.
        rig.app.server_field = " pair.example:7400 ";
        rig.app.code_field = std::string(row.code);
        rig.app.submit();
        // Without a service the first submit only starts the installation. The next poll sees it
        // done and sends the form again by itself, so this row reaches CheckingCode like the
        // others, with no time gone.
        if (row.switches.no_service) {
            EXPECT_EQ(rig.app.step, Step::Installing);
            rig.app.poll_backend();  // Installed, and the service answers at once
        }
        EXPECT_EQ(rig.app.step, Step::CheckingCode);

        bool saw_connecting = false;
        // Ten frames are the limit, so a pairing that never ends fails the checks below and does
        // not hang the test. Connecting is passed on the way and gone by the end, so it is noted
        // as it goes by.
        for (int i = 0; i < 10 && rig.app.step != Step::Idle; ++i) {
            rig.frame();
            saw_connecting = saw_connecting || rig.app.step == Step::Connecting;
        }
        EXPECT_EQ(rig.app.step, Step::Idle);
        EXPECT_FALSE(rig.app.problem);
        EXPECT_TRUE(rig.app.code_field.empty());
        EXPECT_EQ(rig.app.server_field, "pair.example:7400");  // now from the service
        if (!row.waiting) {
            EXPECT_TRUE(saw_connecting);
            EXPECT_EQ(rig.app.status.state, ConnState::connected);
            EXPECT_TRUE(rig.app.celebrate);
            continue;
        }
        // The form is idle again although nobody has approved yet: the waiting shows in the
        // status, not in step.
        EXPECT_TRUE(rig.app.status.waiting);
        EXPECT_FALSE(rig.app.celebrate);
        for (int i = 0; i < 5; ++i) rig.frame();
        EXPECT_TRUE(rig.app.status.waiting);  // until someone approves, or Cancel
        rig.app.cancel();
        rig.frame();
        EXPECT_EQ(rig.app.status.state, ConnState::disconnected);
        EXPECT_FALSE(rig.app.status.waiting);
        EXPECT_EQ(rig.app.step, Step::Idle);
        EXPECT_FALSE(rig.app.celebrate);
    }
}

// Two frames are needed because the demo answers a pairing on its second step.
TEST(AppOverDemo, AFailedPairingShowsItsNotice) {
    DemoRig rig({.welcome = true});
    rig.app.server_field = "pair.example:7400";
    rig.app.code_field = std::string(DEMO_CODE_EXPIRED);
    rig.app.submit();
    rig.frame();
    rig.frame();
    EXPECT_EQ(rig.app.step, Step::Idle);
    ASSERT_TRUE(rig.app.problem);
    EXPECT_EQ(rig.app.problem->slug, "expired");
    EXPECT_EQ(rig.app.code_field, DEMO_CODE_EXPIRED);  // kept for another try
}

// The demo queues 120 snapshots, one per half second, and a single poll must take them all: hence
// full histories and an uptime of 60 seconds before any frame has run.
TEST(AppOverDemo, FirstPollTakesTheWholeStartUpHistory) {
    DemoRig rig(DemoSwitches{});
    EXPECT_EQ(rig.app.total_history.size(), HISTORY_LEN);
    ASSERT_EQ(rig.app.link_history.size(), 4u);
    for (const auto& [name, history] : rig.app.link_history) {
        EXPECT_EQ(history.down_history.size(), HISTORY_LEN) << name;
        EXPECT_EQ(history.rtt_history.size(), HISTORY_LEN) << name;
    }
    EXPECT_EQ(rig.app.status.uptime_s, 60u);
    EXPECT_EQ(rig.app.server_field, DEMO_SERVER);
    EXPECT_EQ(rig.app.reach, ServiceReach::ready);
    rig.frame();
    // A full history keeps its length when a sample is added, so the new figure has to be the last
    // one. Samples are floats, which is why the status figure is cast before comparing.
    EXPECT_EQ(rig.app.total_history.size(), HISTORY_LEN);
    EXPECT_EQ(rig.app.total_history.samples().back(), static_cast<float>(rig.app.status.down_bps));
}

}  // namespace
}  // namespace zelv

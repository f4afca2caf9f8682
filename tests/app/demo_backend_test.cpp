/*
 * Pins the behaviour of the simulated service: its start-up history, the figures of its links, and
 * its answers to commands. Time moves in two ways. Advancing the fake clock and taking statuses
 * runs the steps that are due and queues a snapshot for each, while tick runs one step directly
 * and queues none of its own, so its result is read with snapshot. Statuses and events wait in
 * separate queues, and most tests empty the first before they begin, or they would read old
 * snapshots.
 */
#include "app/demo_backend.h"

#include <gtest/gtest.h>

#include "app/demo_start.h"
#include "support/fake_clock.h"

namespace zelv {
namespace {

using testing::FakeClock;

// The C runtimes' sin differ in the last bits.
constexpr double REL = 1e-9;

// Returns a reference into status, so the caller must keep the status in a variable while using
// the link. An unknown name fails the test but still returns the first link, so the remaining
// checks can run; this needs a status with at least one link.
const Link& link_named(const Status& status, std::string_view name) {
    for (const auto& link : status.links) {
        if (link.name == name) return link;
    }
    ADD_FAILURE() << "no link " << name;
    return status.links.front();
}

// Takes statuses until none is left, oldest first. Taking also runs the steps the clock has made
// due, so after an advance this returns their snapshots too.
std::vector<Status> drain(DemoBackend& demo) {
    std::vector<Status> taken;
    while (auto status = demo.take_status()) taken.push_back(std::move(*status));
    return taken;
}

// Empties the event queue only; the statuses stay where they are.
std::vector<ServiceEvent> events(DemoBackend& demo) {
    std::vector<ServiceEvent> taken;
    while (auto event = demo.pop_event()) taken.push_back(std::move(*event));
    return taken;
}

// A demo whose start-up history has been taken.
struct Drained {
    // Declared before demo, which is built from it and reads it on later calls.
    FakeClock clock;
    DemoBackend demo{clock};
    Drained() { drain(demo); }
};

// The queued history stands for the minute before the start. Each step is half a second and the
// uptime counts whole seconds: step 1 gives 0, step 2 gives 1 and step 120 gives 60.
TEST(DemoBackend, StartsWithOneMinuteOfHistoryThenStepsEveryHalfSecond) {
    FakeClock clock;
    DemoBackend demo(clock);
    for (std::uint64_t i = 1; i <= 120; ++i) {
        auto status = demo.take_status();
        ASSERT_TRUE(status) << i;
        EXPECT_EQ(status->uptime_s, i / 2) << i;
        EXPECT_EQ(status->state, ConnState::connected);
    }
    // One millisecond short of a step gives nothing; the next one completes it, so the part of a
    // step already gone is not lost between calls.
    clock.advance(Millis(499));
    EXPECT_FALSE(demo.take_status());
    clock.advance(Millis(1));
    auto fresh = demo.take_status();
    ASSERT_TRUE(fresh);
    // 121 / 2 is still 60 in whole numbers, so the uptime does not move on this step.
    EXPECT_EQ(fresh->uptime_s, 60u);  // step 121
    EXPECT_FALSE(demo.take_status());
    // A clock that went backwards counts as no time.
    clock.advance(Millis(-5000));
    EXPECT_FALSE(demo.take_status());
    EXPECT_EQ(demo.service_state(), ServiceReach::ready);
    EXPECT_TRUE(demo.other_vpns().empty());
    EXPECT_EQ(demo.uninstall_hint(), std::string(UNINSTALL_HINT));
}

// Compares the first and last steps of the history with fixed figures, so a change to the waves
// shows up here. The first row is half a second in, the last a full minute.
TEST(DemoBackend, FiguresFollowTheWaves) {
    FakeClock clock;
    DemoBackend demo(clock);
    const auto history = drain(demo);
    ASSERT_EQ(history.size(), 120u);
    struct Row {
        std::size_t index;  // step index - 1; m = steps x 0.5
        const char* link;
        double down_bps, rtt_ms;
    };
    const Row rows[] = {
        {0, "en5", 255188522.464, 16.482856893},   // m 0.5
        {0, "en0", 155416441.526, 24.766301858},
        {0, "en7", 54291504.817, 54.036235519},
        {119, "en5", 242943372.551, 15.631984926},  // m 60
        {119, "en0", 144699889.750, 24.065245678},
        {119, "en7", 43290040.863, 51.128041451},
    };
    for (const auto& row : rows) {
        const Link& link = link_named(history[row.index], row.link);
        EXPECT_TRUE(link.up) << row.link;
        // The allowance grows with the figure: about 0.26 for the 255188522 of the first row. The
        // upload is always 0.18 of the download and gets the same allowance.
        EXPECT_NEAR(link.down_bps, row.down_bps, row.down_bps * REL) << row.index << row.link;
        EXPECT_NEAR(link.up_bps, row.down_bps * 0.18, row.down_bps * REL) << row.index << row.link;
        EXPECT_NEAR(link.rtt_ms, row.rtt_ms, 1e-6) << row.index << row.link;
    }
    EXPECT_NEAR(link_named(history[0], "en0").loss, 0.0013808264294, 1e-12);
    EXPECT_NEAR(link_named(history[119], "en7").loss, 0.000861187505549, 1e-12);
    // In streaming mode the links add up: 242943372.551, 144699889.750 and 43290040.863 make the
    // total, to within the allowance of 1.
    EXPECT_NEAR(history[119].down_bps, 430933303.163, 1.0);  // streaming: the sum
    EXPECT_NEAR(history[119].up_bps, 430933303.163 * 0.18, 1.0);
    for (const auto& status : history) {
        const Link& none = link_named(status, "en6");  // no route: never carries
        EXPECT_FALSE(none.up);
        // One sum checks four figures, as none of them is expected to be below zero.
        EXPECT_EQ(none.down_bps + none.up_bps + none.rtt_ms + none.loss, 0);
    }
}

// With every packet sent on all links the total must not be the sum, as it is in streaming, but
// the figure of the fastest link, here en5.
TEST(DemoBackend, RedundantTotalIsTheFastestLink) {
    Drained d;
    d.demo.send(command::SetMode{Mode::redundant});
    // The command queues a status by itself, without the clock moving. Taking it here also clears
    // the way for the one the next step makes.
    EXPECT_EQ(d.demo.take_status()->mode, Mode::redundant);
    d.clock.advance(DEMO_STEP);
    const auto status = *d.demo.take_status();  // m 60.5
    EXPECT_NEAR(status.down_bps, 242471502.546, 1.0);
    EXPECT_NEAR(status.up_bps, 242471502.546 * 0.18, 1.0);
    EXPECT_DOUBLE_EQ(status.down_bps, link_named(status, "en5").down_bps);
}

// Moving en5 to the backup tier takes it out of use, so en0 carries all the traffic. en7 stays up
// with a measured delay but carries nothing, and the total is en0's figure alone.
TEST(DemoBackend, FailoverCarriesOnTheFirstCarryingLinkOnly) {
    Drained d;
    d.demo.send(command::SetMode{Mode::failover});
    d.demo.send(command::SetTier{"en5", Tier::backup});
    d.demo.send(command::SetTier{"nope", Tier::off});  // no such link: nothing
    // Drops the statuses the commands queued. The result is read with snapshot after the tick, so
    // nothing below depends on the queue.
    drain(d.demo);
    d.demo.tick();
    const Status status = d.demo.snapshot();
    EXPECT_FALSE(link_named(status, "en5").up);
    EXPECT_GT(link_named(status, "en0").down_bps, 0);
    EXPECT_EQ(link_named(status, "en7").down_bps, 0);
    EXPECT_TRUE(link_named(status, "en7").up);  // up, but idle
    EXPECT_GT(link_named(status, "en7").rtt_ms, 0);
    EXPECT_DOUBLE_EQ(status.down_bps, link_named(status, "en0").down_bps);
}

// Both commands show in the status they queue, before any further step. Connecting then takes
// three ticks: after two the state is still connecting, and the third makes it connected.
TEST(DemoBackend, ConnectAndDisconnect) {
    Drained d;
    d.demo.send(command::Disconnect{});
    Status status = *d.demo.take_status();
    EXPECT_EQ(status.state, ConnState::disconnected);
    // No connection means no uptime at all, not an uptime of zero.
    EXPECT_FALSE(status.uptime_s);
    EXPECT_EQ(status.down_bps, 0);  // the disconnect's own step already idled the links
    d.demo.send(command::Connect{"other.example:7400", "key"});
    status = *d.demo.take_status();
    EXPECT_EQ(status.state, ConnState::connecting);
    // The new address is taken over when the command is sent, not when the connection stands.
    EXPECT_EQ(status.server, "other.example:7400");
    d.demo.tick();
    d.demo.tick();
    EXPECT_EQ(d.demo.snapshot().state, ConnState::connecting);
    d.demo.tick();
    EXPECT_EQ(d.demo.snapshot().state, ConnState::connected);
    EXPECT_TRUE(d.demo.snapshot().uptime_s);
}

// A pairing is answered on the second tick after the command, with exactly one event. Success
// changes the server and starts connecting; a failure leaves the model as it was.
TEST(DemoBackend, PairingTimeline) {
    struct Row {
        const char* server;
        std::string_view code;
        // Also decides which branch a row takes below: with a slug the answer must be a Problem,
        // without one it must be Paired.
        std::optional<std::string> problem_slug;  // none: paired
        bool waiting;
        std::string_view next;  // the notice's next text, when it matters
    };
    const Row rows[] = {
        {"pair.example:7400", DEMO_CODE_SUCCESS, std::nullopt, false, ""},
        {"pair.example:7400", DEMO_CODE_WAITING, std::nullopt, true, ""},
        {"pair.example:7400", DEMO_CODE_EXPIRED, "expired", false, ""},
        {"pair.example:7400", DEMO_CODE_USED, "used", false, ""},
        {"pair.example:7400", DEMO_CODE_LOCKED, "locked", false, ""},
        {"pair.example:7400", DEMO_CODE_BUSY, "busy", false, ""},
        {"pair.example:7400", DEMO_CODE_TAMPERED, "tampered", false, ""},
        {"pair.example:7400", "zelv 2222", std::nullopt, false, ""},  // as typed: case and spaces
        {"nowhere.example:7400", DEMO_CODE_SUCCESS, "no_server", false, ""},
        {"blocked.example:7400", DEMO_CODE_SUCCESS, "no_answer", false, ""},
        {"pair.example:7400", "ABCD-EFGH", "wrong", false,
         "Check each character and try again. 3 more tries before this code stops working."},
        {"nowhere.example:7400", "ABCD-EFG0", "bad_code", false, ""},  // the code is checked first
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.code) + " at " + row.server);
        // Every row gets a fresh demo. A successful pairing changes the server, and the failing
        // rows expect it to be DEMO_SERVER still.
        Drained d;
        d.demo.send(command::Pair{row.server, std::string(row.code)});
        // Drops the statuses queued so far. The ticks below add none of their own, so the next one
        // taken is the one made with the answer.
        drain(d.demo);
        d.demo.tick();
        // Nothing may arrive after the first tick: the window shows its checking step during this
        // time.
        EXPECT_TRUE(events(d.demo).empty());
        d.demo.tick();
        const auto answer = events(d.demo);
        ASSERT_EQ(answer.size(), 1u);
        const Status status = *d.demo.take_status();  // queued with the answer
        if (row.problem_slug) {
            // get_if gives null when the answer is of another kind, so a wrong event fails the row
            // and is not read as a problem.
            const auto* problem = std::get_if<event::Problem>(&answer[0]);
            ASSERT_TRUE(problem);
            EXPECT_EQ(problem->problem.slug, *row.problem_slug);
            // Only the row for a wrong code gives a text; for the others an empty one means it is
            // not compared.
            if (!row.next.empty()) {
                EXPECT_EQ(problem->problem.next, row.next);
            }
            EXPECT_EQ(status.server, DEMO_SERVER);  // the model is unchanged
            continue;
        }
        EXPECT_TRUE(std::holds_alternative<event::Paired>(answer[0]));
        EXPECT_EQ(status.server, row.server);
        EXPECT_EQ(status.site, DEMO_SITE);
        // Even the code that needs approval goes to connecting; only the waiting flag tells the
        // two apart.
        EXPECT_EQ(status.state, ConnState::connecting);
        EXPECT_EQ(status.waiting, row.waiting);
        // Two more ticks are enough to connect when nobody has to approve.
        d.demo.tick();
        d.demo.tick();
        EXPECT_EQ(d.demo.snapshot().state, row.waiting ? ConnState::connecting : ConnState::connected);
        // Time alone must not end the waiting, nor start it for a pairing that is already
        // connected.
        for (int i = 0; i < 5; ++i) d.demo.tick();
        EXPECT_EQ(d.demo.snapshot().waiting, row.waiting);
    }
}

// The answer to a pairing arrives in the middle of a step; the status it queues is older
// than the one the step ends with, and an owner that polls must end on the fresh one.
TEST(DemoBackend, StatusesComeInTheOrderTheyWereMade) {
    // One code that pairs and one that fails, since both answers queue a status of their own.
    for (const auto code : {DEMO_CODE_SUCCESS, DEMO_CODE_EXPIRED}) {
        SCOPED_TRACE(code);
        Drained d;
        d.demo.send(command::Pair{"pair.example:7400", std::string(code)});
        drain(d.demo);
        std::vector<Status> taken;
        // One step at a time: the first step gives one status, the second gives the answer's and
        // then its own, three in all.
        for (int step = 0; step < 2; ++step) {
            d.clock.advance(DEMO_STEP);
            for (auto& status : drain(d.demo)) taken.push_back(std::move(status));
        }
        ASSERT_EQ(events(d.demo).size(), 1u) << "answered on the second step";
        ASSERT_EQ(taken.size(), 3u);
        EXPECT_TRUE(taken.back() == d.demo.snapshot()) << "the last status taken is the freshest";
        // The answer's own status, queued before the step moved the figures on, comes first.
        EXPECT_EQ(taken[1].down_bps, taken[0].down_bps);
        // The step's own status follows with new figures. Were the two swapped, an owner that
        // keeps the last one taken would show the older figures.
        EXPECT_NE(taken[2].down_bps, taken[1].down_bps);
    }
}

// The second command starts the count again: the tick after it would have been the first pairing's
// second, so the empty queue shows that the first is no longer pending.
TEST(DemoBackend, NewerPairingReplacesThePendingOne) {
    Drained d;
    d.demo.send(command::Pair{"pair.example:7400", std::string(DEMO_CODE_SUCCESS)});
    d.demo.tick();
    d.demo.send(command::Pair{"pair.example:7400", std::string(DEMO_CODE_EXPIRED)});
    d.demo.tick();
    EXPECT_TRUE(events(d.demo).empty());
    // A disconnect is a step too.
    d.demo.send(command::Disconnect{});
    // The disconnect runs the second step of the newer pairing, so its answer is there without
    // another tick, and it is the expired one.
    const auto answer = events(d.demo);
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(std::get<event::Problem>(answer[0]).problem.slug, "expired");
    // Four more ticks give a replaced pairing time to answer late, which it must not do.
    for (int i = 0; i < 4; ++i) d.demo.tick();
    EXPECT_TRUE(events(d.demo).empty());
}

// Both act at once, with no step in between, and each leaves its event; the queue keeps them in
// the order of the calls.
TEST(DemoBackend, RemoveThenInstall) {
    Drained d;
    d.demo.remove();
    EXPECT_EQ(d.demo.service_state(), ServiceReach::needs_setup);
    d.demo.install();
    EXPECT_EQ(d.demo.service_state(), ServiceReach::ready);
    const std::vector<ServiceEvent> expected{event::Removed{}, event::Installed{}};
    EXPECT_EQ(events(d.demo), expected);
}

// Pins what the window finds on its first poll for each set of switches, and which switch wins
// when several are set. The number of queued snapshots is part of that: a full history of 120 for
// the plain demo, and from one to three for the rest.
TEST(DemoBackend, WindowSwitchesShapeTheStart) {
    struct Row {
        const char* name;
        DemoSwitches switches;
        std::vector<ConnState> states;  // the queued snapshots, oldest first
        bool paired;
        bool other_vpn;
        ServiceReach reach;
    };
    const auto C = ConnState::connected, D = ConnState::disconnected, P = ConnState::paused;
    // With no_service set, paused has no effect: a single snapshot and no pairing. With paused
    // set, the other VPN is present whether or not vpn is set too, and the pause is a third
    // snapshot after the two the vpn switch gives.
    const Row rows[] = {
        {"plain", {}, std::vector<ConnState>(120, C), true, false, ServiceReach::ready},
        {"welcome", {.welcome = true}, {D}, false, false, ServiceReach::ready},
        {"no-service wins over paused", {.no_service = true, .paused = true}, {D}, false, false,
         ServiceReach::needs_setup},
        {"paused wins over vpn", {.paused = true, .vpn = true}, {D, D, P}, true, true, ServiceReach::ready},
        {"vpn", {.vpn = true}, {D, D}, true, true, ServiceReach::ready},
        {"welcome with vpn", {.welcome = true, .vpn = true}, {D, D}, false, true, ServiceReach::ready},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FakeClock clock;
        auto demo = make_window_demo(clock, row.switches);
        // Taken before the other checks, with the clock standing still, so these are the start-up
        // snapshots and nothing else.
        const auto queued = drain(*demo);
        std::vector<ConnState> states;
        for (const auto& status : queued) states.push_back(status.state);
        EXPECT_EQ(states, row.states);
        // The newest snapshot is what the window ends up showing. Every row expects at least one,
        // which back() relies on.
        const Status& last = queued.back();
        // Key, server and tunnel come and go together: a demo that is not paired has none of the
        // three.
        EXPECT_EQ(last.has_key, row.paired);
        EXPECT_EQ(last.server.empty(), !row.paired);
        EXPECT_EQ(last.tun.has_value(), row.paired);
        EXPECT_EQ(last.vpns, row.other_vpn ? std::vector<std::string>{"Cloudflare WARP"} : std::vector<std::string>{});
        EXPECT_EQ(demo->service_state(), row.reach);
        // Setting up the demo must leave no events behind, or the window would show answers to
        // commands nobody sent.
        EXPECT_TRUE(events(*demo).empty());
        if (states.back() == P) {
            ASSERT_TRUE(last.problem);
            EXPECT_EQ(*last.problem,
                      problem_new("self_check", "Your internet was not working through Zelvane, so we turned it off.",
                                  "Cloudflare WARP is on and may be blocking Zelvane. Turn it off and Zelvane tries "
                                  "again by itself."));
            EXPECT_TRUE(queued[0].vpns.empty());  // the list comes in with the second snapshot
        } else if (states.back() != C) {
            // A plain disconnect is not a fault, so there is no notice, unlike the pause above.
            EXPECT_FALSE(last.problem);
            EXPECT_FALSE(last.uptime_s);
        }
    }
}

}  // namespace
}  // namespace zelv

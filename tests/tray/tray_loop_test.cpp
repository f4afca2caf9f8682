/*
 * Tests the tray's timing rules and then the whole tray loop on a simulated clock, shell and
 * backend. The first two tests feed tables to plan_tick and image_changed. The others fill a
 * TrayRun with statuses and timed happenings, call run(), and compare what the fakes recorded:
 * wake-up times, shell calls, commands sent, reports and the number of ticks. A run has to be set
 * up completely before run(), which returns only when the tray loop is over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tray/tray_loop.h"
#include "tray/tray_schedule.h"
#include "tray/tray_sim.h"

namespace zelv {
namespace {

using platform::ButtonAction;
using platform::IconClick;
using platform::MouseButton;
using std::chrono::milliseconds;
using Log = std::vector<std::string>;

TEST(TraySchedule, IconAndIntervalTable) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        IconKind kind;
        double bps;
        bool animate;
        TickPlan plan;  // for tick 9: frame 1
        const char* why;
    };
    // Rates are tested just below and exactly at each limit, because the limit itself belongs to
    // the faster step. NaN fails such comparisons and ends up with the still icon. Connecting
    // without animation still uses the animated set, held at frame 0.
    const Row rows[] = {
        {IconKind::Connected, 63'999, true, {{false, IconKind::Connected, 0}, milliseconds(1000)}, "below 64 kbit/s"},
        {IconKind::Connected, 64'000, true, {{true, IconKind::Connected, 1}, milliseconds(500)}, "at 64 kbit/s"},
        {IconKind::Connected, 1'999'999, true, {{true, IconKind::Connected, 1}, milliseconds(500)}, "below 2 Mbit/s"},
        {IconKind::Connected, 2'000'000, true, {{true, IconKind::Connected, 1}, milliseconds(330)}, "at 2 Mbit/s"},
        {IconKind::Connected, 49'999'999, true, {{true, IconKind::Connected, 1}, milliseconds(330)}, "below 50 Mbit/s"},
        {IconKind::Connected, 50'000'000, true, {{true, IconKind::Connected, 1}, milliseconds(250)}, "at 50 Mbit/s"},
        {IconKind::Connected, 1e12, true, {{true, IconKind::Connected, 1}, milliseconds(250)}, "far above"},
        {IconKind::Connected, 50'000'000, false, {{false, IconKind::Connected, 0}, milliseconds(1000)}, "no animation"},
        {IconKind::Connected, nan, true, {{false, IconKind::Connected, 0}, milliseconds(1000)}, "NaN is still"},
        {IconKind::Connecting, 0, true, {{true, IconKind::Connecting, 1}, milliseconds(200)}, "connecting moves"},
        {IconKind::Connecting, 0, false, {{true, IconKind::Connecting, 0}, milliseconds(1000)}, "first frame"},
        {IconKind::Off, 1e9, true, {{false, IconKind::Off, 0}, milliseconds(1000)}, "off"},
        {IconKind::Alert, 1e9, true, {{false, IconKind::Alert, 0}, milliseconds(1000)}, "alert"},
    };
    for (const auto& row : rows) EXPECT_EQ(plan_tick(row.kind, row.bps, row.animate, 9), row.plan) << row.why;
    // 3 Mbit/s is fast enough to animate, and 16 modulo 8 is 0.
    EXPECT_EQ(plan_tick(IconKind::Connected, 3e6, true, 16).icon.frame, 0u) << "the frame wraps at 8";
}

TEST(TraySchedule, ImageChangesOnlyWithTheChoice) {
    const IconChoice still_off{false, IconKind::Off, 0};
    const IconChoice frame1{true, IconKind::Connected, 1};
    struct Row {
        std::optional<IconChoice> last;
        IconChoice next;
        bool changed;
        const char* why;
    };
    // An empty last choice counts as changed, so the first tick hands over an image. The frame
    // matters only when the icon is animated: still Off with frame 3 equals still Off with frame
    // 0, and no image is handed again.
    const Row rows[] = {
        {std::nullopt, still_off, true, "nothing handed yet"},
        {still_off, still_off, false, "same still icon"},
        {still_off, {false, IconKind::Alert, 0}, true, "other kind"},
        {still_off, {false, IconKind::Off, 3}, false, "a still icon has no frame"},
        {frame1, frame1, false, "same frame"},
        {frame1, {true, IconKind::Connected, 2}, true, "next frame"},
        {frame1, {true, IconKind::Connecting, 1}, true, "other animation"},
        {frame1, {false, IconKind::Connected, 0}, true, "animation stops"},
    };
    for (const auto& row : rows) EXPECT_EQ(image_changed(row.last, row.next), row.changed) << row.why;
}

// The tray plans its ticks from both directions together: connected(2.5e6, 0.5e6) counts as 3
// Mbit/s and so ticks every 330 ms.
Status connected(double down, double up) {
    Status s;
    s.state = ConnState::connected;
    s.has_key = true;
    s.down_bps = down;
    s.up_bps = up;
    Link link;
    link.name = "en0";
    link.up = true;
    s.links = {link};
    return s;
}

// The key is set so that the summary does not fall back to the text for a service that is not set
// up.
Status with_state(ConnState state) {
    Status s;
    s.state = state;
    s.has_key = true;
    return s;
}

// One tray run over the simulated loop.
struct TrayRun {
    // The fakes live here rather than in the loop or the app, so what they recorded can still be
    // read after run_tray has destroyed both.
    testing::FakeClock clock;
    testing::FakeShell shell;
    testing::SimScript script;
    testing::BackendState backend;
    // Times in a run are offsets from this start. It is initialised from clock, so it must stay
    // declared after it.
    SteadyTime t0 = clock.now();
    int opened = 0;
    int quit = 0;
    // Makes the loop factory in run() fail, as when the platform cannot give a loop.
    bool no_loop = false;
    Log reports;

    // The simulation stops at t0 + length, and the tray then reports "zelvane: simulation over"
    // unless it has quit before.
    explicit TrayRun(milliseconds length) { script.end = t0 + length; }

    // Only adds to the script; what runs later, when the simulated clock gets to that time.
    // Anything it captures by reference must live until run() returns.
    void at(milliseconds when, std::function<void()> what) { script.happenings.emplace(t0 + when, std::move(what)); }
    void click(milliseconds when, IconClick what) {
        // Holds this, so a TrayRun must stay where it is once something has been scheduled.
        at(when, [this, what] { shell.click(what); });
    }
    void choose(milliseconds when, std::string item) {
        at(when, [this, item] { shell.choose(item); });
    }

    // Wake-ups as offsets from the start. The tick made at the start is not a wake-up, which is
    // why tick counts come out one higher.
    std::vector<milliseconds> wakes() const {
        std::vector<milliseconds> out;
        for (const auto& w : script.wakes) out.push_back(std::chrono::duration_cast<milliseconds>(w - t0));
        return out;
    }

    void run(bool animate = true) {
        // The callbacks write into this TrayRun, and system is a local that outlives the run_tray
        // call using it.
        const TraySystem system{
            clock,
            [this]() -> Result<std::unique_ptr<platform::EventLoop>> {
                // An error here has to end run_tray with a report and without a tick; the
                // NoEventLoop test relies on it.
                if (no_loop) return Error::message("one loop per process");
                return std::unique_ptr<platform::EventLoop>(std::make_unique<testing::SimLoop>(clock, shell, script));
            },
            [this] { ++opened; },
            [this] { ++quit; },
            [this](std::string_view line) { reports.emplace_back(line); },
            [] { return testing::rendered_icons(); },
        };
        TrayApp app;
        // The start texts come from a default status with the service still being looked for. They
        // show in the menu as it is built, until the first tick replaces them.
        app.summary = build_tray_summary(app.status, ServiceReach::looking);
        app.backend = std::make_unique<testing::FakeBackend>(backend);
        app.animate = animate;
        run_tray(std::move(app), system);
    }
};

// What the first tick hands over for a status, and what every later tick of the same
// status hands over.
struct Handed {
    Log first;
    Log later;
};

// The image, tooltip and first two items are handed only when they change, but the action item is
// handed on each tick. A later tick of the same status therefore leaves just the two action lines.
// With no action the item reads Connect and is disabled; with no traffic line it reads "No
// traffic".
Handed handed_for(const Status& status, const std::string& image) {
    const TraySummary summary = build_tray_summary(status, ServiceReach::ready);
    const Log action = {std::string("enabled item3 ") + (summary.action ? "yes" : "no"),
                        "text item3 " + std::string(summary.action ? summary.action_label : "Connect")};
    Log first = {"image " + image, "tooltip " + summary.tooltip, "text item1 " + summary.status_line,
                 "text item2 " + summary.traffic_line.value_or("No traffic")};
    first.insert(first.end(), action.begin(), action.end());
    return {first, action};
}

TEST(TrayLoop, SteadyRuns) {
    struct Row {
        const char* why;
        Status status;
        bool animate;
        milliseconds length;
        std::vector<milliseconds> wakes;
        std::vector<std::string> images;  // one per tick that hands an image, in order
    };
    // The wake-ups are the multiples of the interval that fit in the length: 330, 660 and 990 fit
    // in 1000 ms, 1320 does not. The animated row starts at frame 1, as the first tick already
    // counts as tick 1.
    const Row rows[] = {
        {"connected at 3 Mbit/s animates every 330 ms", connected(2.5e6, 0.5e6), true, milliseconds(1000),
         {milliseconds(330), milliseconds(660), milliseconds(990)},
         {"connected 1", "connected 2", "connected 3", "connected 4"}},
        {"connecting without animation: once a second, one image", with_state(ConnState::connecting), false,
         milliseconds(3500), {milliseconds(1000), milliseconds(2000), milliseconds(3000)}, {"connecting 0"}},
        {"a still state hands only the action item after the first tick", with_state(ConnState::disconnected), true,
         milliseconds(2500), {milliseconds(1000), milliseconds(2000)}, {"off"}},
    };
    for (const auto& row : rows) {
        TrayRun run(row.length);
        run.backend.statuses.push_back(row.status);
        run.run(row.animate);
        EXPECT_EQ(run.wakes(), row.wakes) << row.why;
        // One tick is made at the start, before the first wake-up, and one on each wake-up.
        EXPECT_EQ(run.backend.ticks, static_cast<int>(row.wakes.size()) + 1) << row.why;
        const Handed handed = handed_for(row.status, row.images.front());
        Log expected = handed.first;
        for (std::size_t tick = 1; tick < row.wakes.size() + 1; ++tick) {
            // A row lists either a single image, handed once, or one for each tick including the
            // first; any other count would read the wrong entry.
            if (row.images.size() > 1) expected.push_back("image " + row.images[tick]);
            expected.insert(expected.end(), handed.later.begin(), handed.later.end());
        }
        EXPECT_EQ(run.shell.log, expected) << row.why;
        EXPECT_EQ(run.reports, Log{"zelvane: simulation over"}) << row.why;
        // The icon and the backend must both be gone when run_tray returns, however long the run
        // was.
        EXPECT_FALSE(run.shell.icon_present) << row.why << ": the icon goes with the loop";
        EXPECT_TRUE(run.backend.released) << row.why;
    }
}

TEST(TrayLoop, BuildsTheMenuAndIconAtTheStart) {
    // Too short for a second tick, so the log holds just what the first one handed over.
    TrayRun run(milliseconds(10));
    run.run();
    EXPECT_EQ(run.shell.menu_layout,
              (Log{"Zelvane (disabled)", "No traffic (disabled)", "-", "Connect (disabled)", "Open Zelvane", "Quit"}));
    // The icon is added with the start texts, before the first tick has handed anything.
    EXPECT_EQ(run.shell.icon_added, "Zelvane | off");
    ASSERT_FALSE(run.shell.log.empty());
    EXPECT_EQ(run.shell.log[1], "tooltip Zelvane: Not set up yet") << "the first tick replaces the start texts";
}

TEST(TrayLoop, NeverWakesSoonerThan50msAfterTheLastWake) {
    TrayRun run(milliseconds(1100));
    run.backend.statuses.push_back(connected(2.5e6, 0.5e6));  // a tick every 330 ms
    // 20 ms before the tick is due: the wake-up set now is 50 ms away, and the click's own
    // tick moves next_tick but not that wake-up.
    run.click(milliseconds(310), {MouseButton::left, ButtonAction::released});
    run.run();
    // The click wakes the loop at 310. The tick due at 330 is only 20 ms off, so the wake-up moves
    // to 310 + 50 = 360. From there the interval counts again: 690, then 1020, and 1350 is past
    // the end.
    EXPECT_EQ(run.wakes(), (std::vector<milliseconds>{milliseconds(310), milliseconds(360), milliseconds(690),
                                                     milliseconds(1020)}));
    EXPECT_EQ(run.opened, 1);
    EXPECT_EQ(run.backend.ticks, 5) << "start, the click, and three on time";
}

TEST(TrayLoop, HandsOnlyWhatChanged) {
    TrayRun run(milliseconds(3500));
    const Status first = connected(1e6, 2e5);
    const Status faster = connected(4e6, 2e5);
    const Status off = with_state(ConnState::disconnected);
    run.backend.statuses.push_back(first);
    // Both changes fall between two ticks, at 1.2 s and 2.2 s, and show up only at the next whole
    // second: a new status does not cause a tick by itself.
    run.at(milliseconds(1200), [&] { run.backend.statuses.push_back(faster); });
    run.at(milliseconds(2200), [&] { run.backend.statuses.push_back(off); });
    // Without animation the icon stays the same when the rate rises, so an image line can only
    // come from the change of state.
    run.run(false);
    const auto s1 = build_tray_summary(first, ServiceReach::ready);
    const auto s2 = build_tray_summary(faster, ServiceReach::ready);
    const auto s3 = build_tray_summary(off, ServiceReach::ready);
    EXPECT_EQ(run.shell.log, (Log{
                                 "image connected", "tooltip " + s1.tooltip, "text item1 " + s1.status_line,
                                 "text item2 " + *s1.traffic_line, "enabled item3 yes", "text item3 Disconnect",
                                 // 1 s: nothing new
                                 "enabled item3 yes", "text item3 Disconnect",
                                 // 2 s: faster, the same still icon
                                 "tooltip " + s2.tooltip, "text item1 " + s2.status_line,
                                 "text item2 " + *s2.traffic_line, "enabled item3 yes", "text item3 Disconnect",
                                 // 3 s: disconnected
                                 "image off", "tooltip " + s3.tooltip, "text item1 " + s3.status_line,
                                 "text item2 No traffic", "enabled item3 yes", "text item3 Connect",
                             }));
}

TEST(TrayLoop, UserEvents) {
    // One event in a run of 500 ms. Since the next regular tick would be at 1 s, a tick count of 2
    // means that the event made one, and 1 that it did not.
    struct Row {
        const char* why;
        ServiceReach reach;
        std::function<void(TrayRun&)> act;  // at 100 ms; the still state ticks again at 1 s
        int opened;
        int quit;
        std::vector<ServiceCommand> sent;
        int ticks;
    };
    // The table is built before there is a run, so these return functions that schedule the event
    // once the run exists.
    const auto click = [](IconClick what) { return [what](TrayRun& run) { run.click(milliseconds(100), what); }; };
    const auto choose = [](const char* item) { return [item](TrayRun& run) { run.choose(milliseconds(100), item); }; };
    // Events that do something end in a tick, so that the tray shows the result at once. Quit is
    // the exception, as the loop ends there. The action item ticks even when the summary has no
    // action, for which the service is put in the looking state.
    const Row rows[] = {
        {"a left release opens and ticks", ServiceReach::ready, click({MouseButton::left, ButtonAction::released}), 1,
         0, {}, 2},
        {"pressing the left button does nothing", ServiceReach::ready,
         click({MouseButton::left, ButtonAction::pressed}), 0, 0, {}, 1},
        {"a double click does nothing by itself", ServiceReach::ready,
         click({MouseButton::left, ButtonAction::double_click}), 0, 0, {}, 1},
        {"the right button only opens the menu", ServiceReach::ready,
         click({MouseButton::right, ButtonAction::released}), 0, 0, {}, 1},
        {"the middle button does nothing", ServiceReach::ready, click({MouseButton::middle, ButtonAction::released}),
         0, 0, {}, 1},
        {"Open Zelvane opens and ticks", ServiceReach::ready, choose("item4"), 1, 0, {}, 2},
        {"the action sends the summary's command", ServiceReach::ready, choose("item3"), 0, 0,
         {command::Connect{}}, 2},
        {"a late action with no action sends nothing, and still ticks", ServiceReach::looking, choose("item3"), 0, 0,
         {}, 2},
        {"Quit tells the window program and ends without a tick", ServiceReach::ready, choose("item5"), 0, 1, {}, 1},
        {"the disabled title does nothing", ServiceReach::ready, choose("item1"), 0, 0, {}, 1},
        {"the disabled traffic line does nothing", ServiceReach::ready, choose("item2"), 0, 0, {}, 1},
        {"an unknown item does nothing", ServiceReach::ready, choose("item9"), 0, 0, {}, 1},
    };
    for (const auto& row : rows) {
        TrayRun run(milliseconds(500));
        run.backend.reach = row.reach;
        run.backend.statuses.push_back(with_state(ConnState::disconnected));
        // Has to come before run(), since it only adds to the script.
        row.act(run);
        run.run();
        EXPECT_EQ(run.opened, row.opened) << row.why;
        EXPECT_EQ(run.quit, row.quit) << row.why;
        EXPECT_EQ(run.backend.sent, row.sent) << row.why;
        EXPECT_EQ(run.backend.ticks, row.ticks) << row.why;
        // A normal end by Quit is not reported; the other rows run until the script ends, which
        // is.
        const Log ended = row.quit ? Log{} : Log{"zelvane: simulation over"};
        EXPECT_EQ(run.reports, ended) << row.why << ": Quit ends the loop normally";
        EXPECT_FALSE(run.shell.icon_present) << row.why;
    }
}

TEST(TrayLoop, WithoutAnIconUserEventsAreDroppedButTicksGoOn) {
    struct Row {
        const char* why;
        bool refuse_icon;
        int refuse_append_at;
        Log reports;
    };
    // Either refusal leaves the tray without an icon, but only a failure of the icon itself is
    // reported.
    const Row rows[] = {
        {"the icon cannot be made", true, -1,
         {"zelvane: no tray: no notification area", "zelvane: simulation over"}},
        {"a menu append is refused: silently", false, 2, {"zelvane: simulation over"}},
    };
    for (const auto& row : rows) {
        TrayRun run(milliseconds(2500));
        run.shell.refuse_icon = row.refuse_icon;
        run.shell.refuse_append_at = row.refuse_append_at;
        run.backend.statuses.push_back(connected(3e6, 0));
        run.backend.events.push_back(event::Paired{});
        run.click(milliseconds(400), {MouseButton::left, ButtonAction::released});
        // item5 is Quit. If it got through, the loop would end at 500 ms and the tick count below
        // would fall short.
        run.choose(milliseconds(500), "item5");
        run.run();
        EXPECT_EQ(run.reports, row.reports) << row.why;
        // Both counters only go up, so a sum of zero means that neither was called.
        EXPECT_EQ(run.opened + run.quit, 0) << row.why;
        EXPECT_TRUE(run.shell.log.empty()) << row.why;
        EXPECT_TRUE(run.backend.statuses.empty() && run.backend.events.empty()) << row.why << ": still drained";
        // Connected at 3 Mbit/s plans 330 ms ticks, shown or not; the clicks wake the loop too.
        EXPECT_EQ(run.backend.ticks, 8) << row.why;
    }
}

TEST(TrayLoop, NoEventLoop) {
    TrayRun run(milliseconds(100));
    run.no_loop = true;
    run.run();
    // The factory's own message is appended to the report, so the cause is not lost.
    EXPECT_EQ(run.reports, Log{"zelvane: no event loop: one loop per process"});
    // The backend was moved into run_tray, which must release it on this early return too, even
    // though it has not ticked once.
    EXPECT_TRUE(run.backend.released);
    EXPECT_EQ(run.backend.ticks, 0);
}

}  // namespace
}  // namespace zelv

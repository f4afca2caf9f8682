/*
 * Drives run_loop without any window system: each test passes its own wait function, which plays
 * the system by posting events and returning a wake cause or an error. run_loop tells the handler
 * of the start, hands over the queued events, calls wait, then tells the returned cause and the
 * events after it, until the handler exits or wait fails. A recorder keeps that order as text, so
 * a whole run is compared as one list. The queue is also tested alone, for when it calls its wake
 * function and when its own wait returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/loop_core.h"

namespace zelv::platform {
namespace {

using std::chrono::milliseconds;

// Writes down what the loop hands it; each step may post more events or exit.
struct Recorder final : LoopHandler {
    std::vector<std::string> seen;
    std::function<void(WakeCause, LoopControl&)> on_wake;
    std::function<void(const TrayUserEvent&, LoopControl&)> on_event;

    void new_events(WakeCause cause, LoopControl& loop) override {
        // Indexed by the numeric value of WakeCause, so the names must stand in the order of its
        // enumerators. A cause added there needs a name here, or the read runs past the array.
        static const char* const NAMES[] = {"start", "resume", "cancelled"};
        seen.push_back(NAMES[static_cast<int>(cause)]);
        // The hook is optional, and calling an empty std::function would throw. The name is noted
        // first, so whatever the hook brings about is recorded after it.
        if (on_wake) on_wake(cause, loop);
    }
    void user_event(TrayUserEvent event, LoopControl& loop) override {
        seen.push_back(event.kind == TrayUserEvent::Kind::open ? "open" : "menu " + event.item);
        if (on_event) on_event(event, loop);
    }
};

TEST(LoopCore, EachWakeTellsItsCauseBeforeItsEvents) {
    UserEventQueue queue;
    Recorder handler;
    const SteadyTime t0{};
    std::vector<std::optional<SteadyTime>> asked;
    int wakes = 0;
    // Only wait raises wakes, so the start still sees 0 and asks for 100 ms, the first wake after
    // it for 200 and the second for 300.
    handler.on_wake = [&](WakeCause, LoopControl& loop) { loop.wait_until(t0 + milliseconds(100 * (wakes + 1))); };
    queue.post({TrayUserEvent::Kind::menu, "7"});  // before the start: handed over right after it
    const auto wait = [&](LoopRun& run) -> Result<WakeCause> {
        // Read on entry, so asked holds the time each wait was given, including the third one,
        // which fails.
        asked.push_back(run.until());
        ++wakes;
        if (wakes == 1) {
            queue.post({TrayUserEvent::Kind::open, ""});
            // Both events are queued before the wait returns, so they follow the entry cancelled
            // in the order they were posted.
            queue.post({TrayUserEvent::Kind::menu, "3"});
            return WakeCause::wait_cancelled;
        }
        if (wakes == 2) return WakeCause::resume_time_reached;
        // An error from wait ends the run and becomes its result. The handler hears nothing of it,
        // so the list stops at resume.
        return Error::message("the queue broke");
    };
    const Outcome done = run_loop(handler, queue, wait);
    ASSERT_FALSE(done.ok());
    EXPECT_EQ(done.error().to_string(), "the queue broke");
    EXPECT_EQ(handler.seen, (std::vector<std::string>{"start", "menu 7", "cancelled", "open", "menu 3", "resume"}));
    EXPECT_EQ(asked, (std::vector<std::optional<SteadyTime>>{t0 + milliseconds(100), t0 + milliseconds(200),
                                                              t0 + milliseconds(300)}));
    EXPECT_FALSE(queue.post({})) << "a loop that ended takes no more events";
}

TEST(LoopCore, ExitDropsTheEventsStillWaiting) {
    UserEventQueue queue;
    Recorder handler;
    handler.on_event = [](const TrayUserEvent& event, LoopControl& loop) {
        if (event.item == "quit") loop.exit();
    };
    int waits = 0;
    const auto wait = [&](LoopRun& run) -> Result<WakeCause> {
        ++waits;
        EXPECT_FALSE(run.until()) << "nobody set a time";
        queue.post({TrayUserEvent::Kind::menu, "quit"});
        // Queued behind quit, so it is still waiting when the handler exits and must be missing
        // from the list.
        queue.post({TrayUserEvent::Kind::open, ""});
        return WakeCause::wait_cancelled;
    };
    EXPECT_TRUE(run_loop(handler, queue, wait).ok());
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(handler.seen, (std::vector<std::string>{"start", "cancelled", "menu quit"}));
    EXPECT_FALSE(queue.post({}));
}

TEST(LoopCore, ExitAtTheStartNeverWaits) {
    UserEventQueue queue;
    Recorder handler;
    handler.on_wake = [](WakeCause, LoopControl& loop) { loop.exit(); };
    // Already queued when the run begins, yet never handed over: an exit during the start wake
    // comes before the events.
    queue.post({});
    EXPECT_TRUE(run_loop(handler, queue, [](LoopRun&) -> Result<WakeCause> {
                    ADD_FAILURE() << "waited after exit";
                    return WakeCause::wait_cancelled;
                }).ok());
    EXPECT_EQ(handler.seen, (std::vector<std::string>{"start"}));
}

// A modal loop of the system (an open menu) keeps the wait from returning: the wait runs
// the wake-ups from inside, and the handler's latest time counts when it goes on.
TEST(LoopCore, WakeUpsRunFromInsideAWait) {
    UserEventQueue queue;
    Recorder handler;
    const SteadyTime t0{};
    int wakes = 0;
    // Counted in the handler here, not in wait: the start sets 100 ms, and the two wakes run
    // inside the first wait set 200 and 300.
    handler.on_wake = [&](WakeCause, LoopControl& loop) { loop.wait_until(t0 + milliseconds(100 * ++wakes)); };
    handler.on_event = [](const TrayUserEvent& event, LoopControl& loop) {
        if (event.item == "quit") loop.exit();
    };
    std::vector<std::optional<SteadyTime>> seen_inside;
    int waits = 0;
    const auto wait = [&](LoopRun& run) -> Result<WakeCause> {
        if (++waits == 1) {
            run.wake(WakeCause::resume_time_reached);
            // Posted between two wakes, so the second one hands it over from inside the wait,
            // after its own resume entry.
            queue.post({TrayUserEvent::Kind::open, ""});
            run.wake(WakeCause::resume_time_reached);
            // A wait has to ask again after each wake it runs: a copy taken on entry would still
            // say 100 ms.
            seen_inside.push_back(run.until());
            return WakeCause::wait_cancelled;
        }
        queue.post({TrayUserEvent::Kind::menu, "quit"});
        run.wake(WakeCause::resume_time_reached);
        EXPECT_TRUE(run.exiting());
        run.wake(WakeCause::resume_time_reached);  // a late timer message changes nothing
        return WakeCause::wait_cancelled;
    };
    EXPECT_TRUE(run_loop(handler, queue, wait).ok());
    // The exit happened inside the second wait, so run_loop asks for no third one.
    EXPECT_EQ(waits, 2);
    EXPECT_EQ(seen_inside, (std::vector<std::optional<SteadyTime>>{t0 + milliseconds(300)}))
        << "the time set inside is the one the wait goes on with";
    EXPECT_EQ(handler.seen, (std::vector<std::string>{"start", "resume", "resume", "open", "cancelled", "resume",
                                                      "menu quit"}))
        << "after an exit inside the wait, its return wakes nobody";
}

TEST(UserEventQueue, WakesOncePerBatch) {
    int wakes = 0;
    // The first post calls this function, the second finds a wake still pending and does not, and
    // take_all makes the next post call it again.
    UserEventQueue queue([&] { ++wakes; });
    EXPECT_TRUE(queue.post({}));
    EXPECT_TRUE(queue.post({}));
    EXPECT_EQ(wakes, 1) << "one wake message is enough until the loop takes the events";
    EXPECT_EQ(queue.take_all().size(), 2u);
    EXPECT_TRUE(queue.post({}));
    EXPECT_EQ(wakes, 2);
}

TEST(UserEventQueue, WaitEndsAtTheTimeOrOnAPost) {
    UserEventQueue queue;
    // The result is false when the time ran out and true when events are queued. This time has
    // already passed when wait looks at it, so nothing blocks.
    EXPECT_FALSE(queue.wait(std::chrono::steady_clock::now())) << "the time has come, nothing waits";
    queue.post({});
    // The posted event is never taken, so it answers this wait and the next one at once, with no
    // time set or with one an hour away.
    EXPECT_TRUE(queue.wait(std::nullopt));
    EXPECT_TRUE(queue.wait(std::chrono::steady_clock::now() + std::chrono::hours(1)));
}

}  // namespace
}  // namespace zelv::platform

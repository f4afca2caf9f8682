// How soon the frame update asks for the next frame.
#include <gtest/gtest.h>

#include "window/frame_period.h"
#include "window_rig.h"

namespace zelv {
namespace {

using testing::WindowRig;

// The parts of the App that the period depends on, at rest by default, so a case names just what
// moves. The last one is the time in seconds until the Ui wants a frame, none if it waits for
// nothing.
struct State {
    bool animate = true;
    ConnState state = ConnState::disconnected;
    bool waiting = false;
    Step step = Step::Idle;
    RemoveStage remove_stage = RemoveStage::None;
    std::optional<double> ui_due_in;
};

// The period is the busy or the idle one, cut short when the Ui is due sooner. Turning animations
// off removes the busy period, but not the cut: a tooltip still comes up on time.
TEST(FramePeriod, FastOnlyWhileSomethingMovesAndSoonerWhenTheUiIsDue) {
    struct Case {
        const char* why;
        State s;
        Millis period;
    };
    // Due times are rounded up to whole milliseconds: 0.1204 s gives 121, since a frame after 120
    // would come too early and find nothing due. A due time past the period changes nothing: 0.2 s
    // while connecting stays at the busy period, 9 s when connected at the idle one.
    const Case cases[] = {
        {"at rest", {}, IDLE_FRAME_PERIOD},
        {"connected", {true, ConnState::connected}, IDLE_FRAME_PERIOD},
        {"paused", {true, ConnState::paused}, IDLE_FRAME_PERIOD},
        {"connecting", {true, ConnState::connecting}, BUSY_FRAME_PERIOD},
        {"reconnecting", {true, ConnState::reconnecting}, BUSY_FRAME_PERIOD},
        {"waiting for approval", {true, ConnState::disconnected, true}, BUSY_FRAME_PERIOD},
        {"installing alone", {true, ConnState::disconnected, false, Step::Installing}, BUSY_FRAME_PERIOD},
        {"checking a code", {true, ConnState::connected, false, Step::CheckingCode}, BUSY_FRAME_PERIOD},
        {"the removal spinner",
         {true, ConnState::disconnected, false, Step::Idle, RemoveStage::Removing},
         BUSY_FRAME_PERIOD},
        {"removal confirmation",
         {true, ConnState::disconnected, false, Step::Idle, RemoveStage::Confirm},
         IDLE_FRAME_PERIOD},
        {"no animations while connecting",
         {false, ConnState::connecting, true, Step::Connecting, RemoveStage::Removing},
         IDLE_FRAME_PERIOD},
        {"a fade moving", {true, ConnState::connected, false, Step::Idle, RemoveStage::None, 0.033}, Millis(33)},
        {"a tooltip's rest ends",
         {false, ConnState::connecting, false, Step::Idle, RemoveStage::None, 0.1204},
         Millis(121)},
        {"due later than the busy period",
         {true, ConnState::connecting, false, Step::Idle, RemoveStage::None, 0.2},
         BUSY_FRAME_PERIOD},
        {"due later than the idle period",
         {true, ConnState::connected, false, Step::Idle, RemoveStage::None, 9.0},
         IDLE_FRAME_PERIOD},
        {"due now", {true, ConnState::connected, false, Step::Idle, RemoveStage::None, 0.0}, Millis(0)},
    };
    testing::FakeClock clock;
    testing::BackendScript script;
    // Declared after the clock and the script, so it is destroyed before them.
    App app(std::make_unique<testing::ScriptedBackend>(script), clock);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // One App serves all cases, so each field is written every time, even when the case leaves
        // it at rest.
        app.animate = c.s.animate;
        app.status.state = c.s.state;
        app.status.waiting = c.s.waiting;
        app.step = c.s.step;
        app.remove_stage = c.s.remove_stage;
        EXPECT_EQ(frame_period(app, c.s.ui_due_in), c.period);
    }
}

TEST(FramePeriod, AskedForEveryFrameAndFastWhileAHoverFades) {
    WindowRig rig;
    rig.app().celebrate = true;
    rig.frame();
    ASSERT_EQ(rig.host.delays, std::vector<Millis>{IDLE_FRAME_PERIOD});
    // The place comes from the frame just drawn, so a frame has to come first; the next one then
    // sees the pointer on the button and starts the fade.
    ImGui::GetIO().MousePos = rig.node("See my connections")->rect.centre();
    rig.frame();
    EXPECT_EQ(rig.host.delays.back(), BUSY_FRAME_PERIOD);
    rig.frames(12);  // 0.2 s: the fade is over
    EXPECT_EQ(rig.host.delays.back(), IDLE_FRAME_PERIOD);
    // One wait for each frame: 1 at rest, 1 as the hover begins and 12 while it fades.
    EXPECT_EQ(rig.host.delays.size(), 14u);
}

TEST(FramePeriod, ATooltipsRestBringsTheFrameForward) {
    WindowRig rig;
    rig.frames(2);  // the page's scroll bar has settled
    ImGui::GetIO().MousePos = rig.node("Switch between light and dark")->rect.centre();
    rig.frame();  // the pointer arrives: the rest begins
    // Moves the clock by hand to a point inside the rest, so that the tooltip is still to come.
    rig.host.time += 0.1;
    rig.frame();
    EXPECT_LT(rig.host.delays.back(), IDLE_FRAME_PERIOD);
    // The bound lies below the 0.2 s left, to allow for the time of the frames themselves.
    EXPECT_GE(rig.host.delays.back(), Millis(150)) << "about 0.2 s of rest remain";
}

}  // namespace
}  // namespace zelv

// How soon the frame update asks for the next frame.
#include <gtest/gtest.h>

#include "window/frame_period.h"
#include "window_rig.h"

namespace zelv {
namespace {

using testing::WindowRig;

struct State {
    bool animate = true;
    ConnState state = ConnState::disconnected;
    bool waiting = false;
    Step step = Step::Idle;
    RemoveStage remove_stage = RemoveStage::None;
    bool ui_moving = false;
};

TEST(FramePeriod, FastOnlyWhileSomethingMoves) {
    struct Case {
        const char* why;
        State s;
        Millis period;
    };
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
        {"a hover fading", {true, ConnState::connected, false, Step::Idle, RemoveStage::None, true}, BUSY_FRAME_PERIOD},
        {"no animations while connecting",
         {false, ConnState::connecting, true, Step::Connecting, RemoveStage::Removing},
         IDLE_FRAME_PERIOD},
    };
    testing::FakeClock clock;
    testing::BackendScript script;
    App app(std::make_unique<testing::ScriptedBackend>(script), clock);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        app.animate = c.s.animate;
        app.status.state = c.s.state;
        app.status.waiting = c.s.waiting;
        app.step = c.s.step;
        app.remove_stage = c.s.remove_stage;
        EXPECT_EQ(frame_period(app, c.s.ui_moving), c.period);
    }
}

TEST(FramePeriod, AskedForEveryFrameAndFastWhileAHoverFades) {
    WindowRig rig;
    rig.app().celebrate = true;
    rig.frame();
    ASSERT_EQ(rig.host.delays, std::vector<Millis>{IDLE_FRAME_PERIOD});
    ImGui::GetIO().MousePos = rig.node("See my connections")->rect.centre();
    rig.frame();
    EXPECT_EQ(rig.host.delays.back(), BUSY_FRAME_PERIOD);
    rig.frames(12);  // 0.2 s: the fade is over
    EXPECT_EQ(rig.host.delays.back(), IDLE_FRAME_PERIOD);
    EXPECT_EQ(rig.host.delays.size(), 14u);
}

}  // namespace
}  // namespace zelv

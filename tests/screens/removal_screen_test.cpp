// The removal flow: confirmation with or without the backend's hint, the busy button, a
// failed removal coming back, the way out, and the removed screen.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "screen_rig.h"
#include "ui/screens/removal_screen.h"
#include "ui/screens/removed_screen.h"

namespace zelv {
namespace {

using testing::ScreenRig;

// Drives the removal and removed screens through a rig that joins an App, a scripted backend and a
// recorded window. Each test sets the removal stage and then draws a frame, because clicks and
// lookups work on the nodes of the last frame drawn. Clicks change the App's stage and the
// counters in the script or window, while backend news reaches the App when poll() is called. The
// spinner tests read the recorded shapes instead of the nodes.
const Problem DECLINED{"remove_declined", "Zelvane was not removed.", "Say yes when Windows asks.", ""};

TEST(RemovalScreen, WithoutAHintRemovesFromHereAndComesBackOnAProblem) {
    for (const Palette& palette : {LIGHT_PALETTE, DARK_PALETTE}) {
        SCOPED_TRACE(testing::shade(palette));
        ScreenRig rig(palette);
        rig.app.remove_stage = RemoveStage::Confirm;
        rig.app.problem = DECLINED;
        rig.h.frame();
        EXPECT_TRUE(rig.shows(REMOVAL_FALLBACK_BODY));
        EXPECT_TRUE(rig.shows(DECLINED.what)) << "the problem card";
        EXPECT_TRUE(rig.shows("Keep Zelvane"));

        ASSERT_TRUE(rig.h.click("Remove Zelvane"));
        EXPECT_EQ(rig.script.removes, 1);
        EXPECT_EQ(rig.app.remove_stage, RemoveStage::Removing);
        EXPECT_FALSE(rig.app.problem) << "cleared by the click";
        // The click is handled while its own frame is being drawn, so that frame still holds the
        // old row. The busy button can be looked up after one more frame.
        EXPECT_TRUE(rig.shows("Keep Zelvane")) << "the frame of the click still ends with the keep row";

        rig.h.frame();
        const AccessNode* busy = rig.h.node("Removing Zelvane");
        ASSERT_NE(busy, nullptr);
        EXPECT_FALSE(busy->enabled);
        EXPECT_FALSE(rig.shows("Remove Zelvane"));
        EXPECT_FALSE(rig.shows("Keep Zelvane")) << "no way back while removing";
        EXPECT_FALSE(rig.shows(DECLINED.what));
        // The result of this click is left unchecked, since the rule is about the effect: neither
        // mouse nor Enter may start a second removal, so the count stays at 1.
        rig.h.click("Removing Zelvane");
        rig.h.enter();
        EXPECT_EQ(rig.script.removes, 1) << "the busy button never clicks";

        // The backend reports the failure as an event. poll() turns it into a stage and a problem
        // in the App, and the next frame draws them; without both steps the lookups below would
        // still see the busy screen.
        rig.script.events.push_back(event::Problem{DECLINED});
        rig.poll();
        rig.h.frame();
        EXPECT_EQ(rig.app.remove_stage, RemoveStage::Confirm);
        EXPECT_TRUE(rig.shows(DECLINED.what));
        EXPECT_TRUE(rig.shows("Remove Zelvane"));
        EXPECT_TRUE(rig.shows("Keep Zelvane"));
    }
}

TEST(RemovalScreen, WithAHintOnlyKeepIsOfferedAndItClearsTheProblem) {
    for (const Palette& palette : {LIGHT_PALETTE, DARK_PALETTE}) {
        SCOPED_TRACE(testing::shade(palette));
        ScreenRig rig(palette);
        rig.script.hint = std::string(UNINSTALL_HINT);
        rig.app.remove_stage = RemoveStage::Confirm;
        rig.app.problem = DECLINED;
        rig.h.frame();
        EXPECT_TRUE(rig.shows(UNINSTALL_HINT));
        EXPECT_FALSE(rig.shows(REMOVAL_FALLBACK_BODY));
        EXPECT_TRUE(rig.shows(DECLINED.what));
        // Reads as "if it is a button, it must be one of these two", so text nodes pass. A stray
        // "Remove Zelvane" button would fail here and print its name.
        for (const AccessNode& n : rig.h.access().nodes()) {
            EXPECT_TRUE(n.role != Role::button || n.name == "Keep Zelvane" || n.name == "Switch between light and dark")
                << n.name;
        }
        ASSERT_TRUE(rig.h.click("Keep Zelvane"));
        EXPECT_EQ(rig.app.remove_stage, RemoveStage::None);
        EXPECT_FALSE(rig.app.problem);
        EXPECT_EQ(rig.script.removes, 0);
    }
}

TEST(RemovalScreen, WithAHintARemovalUnderWayEndsAfterTheBody) {
    ScreenRig rig;
    rig.script.hint = "Use the system's settings.";
    // Set by hand because the confirmation with a hint has no button that leads to this stage.
    rig.app.remove_stage = RemoveStage::Removing;
    rig.h.frame();
    EXPECT_TRUE(rig.shows("Use the system's settings."));
    EXPECT_FALSE(rig.shows("Keep Zelvane"));
    EXPECT_FALSE(rig.shows("Removing Zelvane"));
}

// The angle at which the busy button's spinner arc starts, in turns.
double spinner_start(const testing::UiHarness& h) {
    for (const Shape& s : h.shapes()) {
        if (s.kind != ShapeKind::circle_stroke || s.radius != 7) continue;
        for (const Shape& arc : h.shapes()) {
            // The ring alone says nothing about the phase, so the arc is sought among the
            // polylines: 17 points, the first of them 7 from the ring's centre, within 0.001.
            if (arc.kind != ShapeKind::polyline || arc.points.size() != 17) continue;
            const ImVec2 d = arc.points.front() - s.centre;
            if (std::fabs(std::hypot(d.x, d.y) - 7) > 1e-3) continue;  // another arc
            // atan2 gives between -0.5 and 0.5 turns. Subtracting the floor brings that into 0 up
            // to 1, so an arc starting straight up, at -0.25, comes out as 0.75.
            const double turns = std::atan2(d.y, d.x) / (2 * std::numbers::pi);
            return turns - std::floor(turns);
        }
    }
    // A phase is at least 0, so -1 cannot be mistaken for one and the caller's comparison fails
    // too.
    ADD_FAILURE() << "no spinner drawn";
    return -1;
}

TEST(RemovalScreen, SpinnerTurnsWithTimeAndStandsAtAFixedPhaseWithoutAnimations) {
    ScreenRig rig;
    rig.app.remove_stage = RemoveStage::Removing;
    rig.h.record_shapes(true);
    rig.app.animate = false;
    rig.h.frame();
    EXPECT_NEAR(spinner_start(rig.h), 0.15, 1e-5);
    // At the animated rate of one turn per 1.6, this step would be 0.4375 of a turn, far too much
    // to pass for standing still.
    rig.h.advance(0.7);
    rig.h.frame();
    EXPECT_NEAR(spinner_start(rig.h), 0.15, 1e-5) << "still";

    rig.app.animate = true;
    // Read before the frame, so the expected phase belongs to the time the frame starts from. A
    // time of 2.0 makes 1.25 turns, hence a phase of 0.25.
    const double at = rig.h.now();
    rig.h.frame();
    const double turns = static_cast<float>(at) / 1.6f;
    EXPECT_NEAR(spinner_start(rig.h), turns - std::floor(turns), 1e-4);
}

TEST(RemovedScreen, CloseAsksTheWindowToClose) {
    for (const Palette& palette : {LIGHT_PALETTE, DARK_PALETTE}) {
        SCOPED_TRACE(testing::shade(palette));
        ScreenRig rig(palette);
        rig.app.remove_stage = RemoveStage::Removed;
        rig.h.frame();
        EXPECT_TRUE(rig.shows(REMOVED_BODY));
        EXPECT_FALSE(rig.shows("Keep Zelvane")) << "removed is final";
        EXPECT_EQ(rig.window.closes, 0);
        ASSERT_TRUE(rig.h.click("Close"));
        EXPECT_EQ(rig.window.closes, 1);
        // Close goes to the window alone and leaves the stage as it was.
        EXPECT_EQ(rig.app.remove_stage, RemoveStage::Removed);
    }
}

}  // namespace
}  // namespace zelv

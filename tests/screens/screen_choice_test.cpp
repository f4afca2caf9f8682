// Which screen shows for which state, and what draw_screen then draws.
#include <gtest/gtest.h>

#include "screen_rig.h"
#include "ui/print.h"
#include "ui/screens/removed_screen.h"

namespace zelv {
namespace {

using testing::ScreenRig;

// Checks the choice of screen apart from its drawing. A row of fields is copied into the App, then
// either choose_screen is asked for its answer or a frame is drawn and its nodes are looked up.
// The last test measures the gaps between nodes, with a different item spacing in force around the
// screen.
struct State {
    RemoveStage remove_stage = RemoveStage::None;
    ServiceReach reach = ServiceReach::ready;
    bool celebrate = false;
    bool waiting = false;
    bool repairing = false;
    bool has_key = false;
    Step step = Step::Idle;
};

// Writes all seven fields, including those a case leaves at their defaults, so one App can serve
// case after case with nothing left over from the one before.
void apply(App& app, const State& s) {
    app.remove_stage = s.remove_stage;
    app.reach = s.reach;
    app.celebrate = s.celebrate;
    app.status.waiting = s.waiting;
    app.repairing = s.repairing;
    app.status.has_key = s.has_key;
    app.step = s.step;
}

TEST(ScreenChoice, FirstRuleThatHoldsWins) {
    struct Case {
        const char* why;
        State state;
        Screen screen;
    };
    // The values follow the field order of State, and those left out keep their defaults: {None,
    // ready, false, true} means waiting, with no key and an idle step. The order of rules pinned
    // here is removal, looking, celebration, waiting unless pairing again, then the main view.
    // That view needs a ready service, a key, no pairing again and a step other than Connecting;
    // what remains is setup.
    const Case cases[] = {
        {"removal beats everything",
         {RemoveStage::Confirm, ServiceReach::looking, true, true, false, true},
         Screen::removal},
        {"removing, paired and ready",
         {RemoveStage::Removing, ServiceReach::ready, false, false, false, true},
         Screen::removal},
        {"removed beats waiting", {RemoveStage::Removed, ServiceReach::ready, false, true}, Screen::removal},
        {"looking: header only, even when celebrating",
         {RemoveStage::None, ServiceReach::looking, true},
         Screen::header_only},
        {"looking with a paired status",
         {RemoveStage::None, ServiceReach::looking, false, true, false, true},
         Screen::header_only},
        {"celebration", {RemoveStage::None, ServiceReach::ready, true, false, false, true}, Screen::celebration},
        {"celebration beats waiting", {RemoveStage::None, ServiceReach::ready, true, true}, Screen::celebration},
        {"celebration while the service needs setup",
         {RemoveStage::None, ServiceReach::needs_setup, true},
         Screen::celebration},
        {"waiting", {RemoveStage::None, ServiceReach::ready, false, true}, Screen::waiting},
        {"waiting while pairing again is not the waiting screen",
         {RemoveStage::None, ServiceReach::ready, false, true, true, true},
         Screen::setup},
        {"paired and ready", {RemoveStage::None, ServiceReach::ready, false, false, false, true}, Screen::main_view},
        {"paired and ready, installing",
         {RemoveStage::None, ServiceReach::ready, false, false, false, true, Step::Installing},
         Screen::main_view},
        {"connecting is the setup screen",
         {RemoveStage::None, ServiceReach::ready, false, false, false, true, Step::Connecting},
         Screen::setup},
        {"pairing again", {RemoveStage::None, ServiceReach::ready, false, false, true, true}, Screen::setup},
        {"no key", {RemoveStage::None, ServiceReach::ready}, Screen::setup},
        {"paired, service needs setup",
         {RemoveStage::None, ServiceReach::needs_setup, false, false, false, true},
         Screen::setup},
        {"paired, no access", {RemoveStage::None, ServiceReach::no_access, false, false, false, true}, Screen::setup},
    };
    ScreenRig rig;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        apply(rig.app, c.state);
        EXPECT_EQ(choose_screen(rig.app), c.screen);
    }
}

TEST(ScreenChoice, DrawsTheChosenScreen) {
    struct Case {
        const char* why;
        State state;
        const char* title;  // none: the header alone
    };
    // The looking case also sets celebrate, waiting and has_key, so it proves that none of them
    // draws anything below the header.
    const Case cases[] = {
        {"confirmation", {RemoveStage::Confirm, ServiceReach::looking, true}, "Remove Zelvane?"},
        {"removing", {RemoveStage::Removing}, "Remove Zelvane?"},
        {"removed", {RemoveStage::Removed}, "Zelvane is removed"},
        {"looking", {RemoveStage::None, ServiceReach::looking, true, true, false, true}, nullptr},
        {"celebration", {RemoveStage::None, ServiceReach::ready, true}, "You are connected"},
        {"waiting", {RemoveStage::None, ServiceReach::ready, false, true}, "Waiting for approval"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new rig for each case, so the nodes counted below come from that case's first frame.
        ScreenRig rig;
        apply(rig.app, c.state);
        rig.h.frame();
        EXPECT_TRUE(rig.shows("Switch between light and dark")) << "every screen starts with the header";
        if (c.title) {
            EXPECT_TRUE(rig.shows(c.title));
        } else {
            EXPECT_EQ(rig.h.access().nodes().size(), 1u) << "the header's switch and nothing else";
        }
    }
}

TEST(ScreenChoice, GapsAreOnlyThoseTheScreensGive) {
    // Drawn under ImGui's own item spacing, as the page has it: the screen must set it aside.
    for (const Palette& palette : {LIGHT_PALETTE, DARK_PALETTE}) {
        ScreenRig rig(palette);
        rig.app.remove_stage = RemoveStage::Removed;
        // Replaces the scene set by the rig's constructor, so that the spacing can be pushed
        // around draw_screen within the same frame.
        rig.h.show([&](Ui& ui, const Palette& p) {
            ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImGuiStyle().ItemSpacing);
            draw_screen(rig.app, p, ui, rig.window);
            // Checked inside the scene, before the pop, because the pushed value is in force only
            // there. A screen that left its own spacing behind would show up here.
            EXPECT_EQ(ImGui::GetStyle().ItemSpacing, ImGuiStyle().ItemSpacing) << "restored after the screen";
            ImGui::PopStyleVar();
        });
        rig.h.frame();
        const AccessNode* title = rig.h.node("Zelvane is removed");
        ASSERT_NE(title, nullptr);
        // The sum is 238. ImGui's default item spacing adds 4 below an item, so if it leaked in,
        // the title would sit lower and the exact comparison would fail.
        EXPECT_EQ(title->rect.min.y, 20 + 28 + 8 + 164 + 18);
        const AccessNode* body = rig.h.node(REMOVED_BODY);
        ASSERT_NE(body, nullptr);
        // Measured from the title's bottom edge, so the height of the text does not matter: a
        // title ending at 260 puts the body at 266.
        EXPECT_EQ(body->rect.min.y, title->rect.max.y + 6);
        const AccessNode* close = rig.h.node("Close");
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->rect.min.y, body->rect.max.y + 22);
    }
}

}  // namespace
}  // namespace zelv

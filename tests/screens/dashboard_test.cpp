// The dashboard driven through the headless harness: what each state shows and sends, the
// notices, and what the live view draws.
#include <gtest/gtest.h>

#include <cmath>

#include "ui/print.h"
#include "screen_fixture.h"
#include "ui/screens/dashboard.h"

namespace zelv {
namespace {

using testing::make_link;
using testing::ScreenApp;
using testing::FRAME_SECONDS;
using testing::UiHarness;

// The two problems differ in their text so that a test can tell which one is on screen: this one
// goes into the service's status, the other into the App itself.
const Problem SERVICE_PROBLEM{"failed", "Zelvane could not finish that.", "Try again.", ""};
const Problem SHOWN_PROBLEM{"no_service", "The Zelvane service is not running.", "Restart this computer.", ""};

// The drawing function keeps a reference to the app and works out the connected flag anew on each
// run. A test can therefore change the status and call h.frame() to see the result. The app has to
// outlive the harness, which is why the tests declare it first. One frame is drawn here, so nodes
// can be looked up right after the call.
void show_dashboard(UiHarness& h, App& app) {
    h.show([&app](Ui& ui, const Palette& p) {
        draw_dashboard(app, p, ui, app.status.state == ConnState::connected);
    });
    h.frame();
}

TEST(Dashboard, EachStateShowsItsButtonAndSendsItsCommand) {
    struct Case {
        ConnState state;
        const char* label;
        ServiceCommand sent;
    };
    const Case cases[] = {
        {ConnState::disconnected, "Connect", command::Connect{}},
        {ConnState::connecting, "Cancel", command::Disconnect{}},  // not a cancel of its own
        {ConnState::connected, "Disconnect", command::Disconnect{}},
        {ConnState::reconnecting, "Disconnect", command::Disconnect{}},
        {ConnState::paused, "Try again", command::Connect{}},
    };
    for (const Palette& palette : {LIGHT_PALETTE, DARK_PALETTE}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.label);
            // A new app and harness for each case keep the list of sent commands at exactly the
            // one click.
            ScreenApp s;
            s.app.status.state = c.state;
            UiHarness h;
            h.set_palette(palette);
            show_dashboard(h, s.app);
            const AccessNode* button = h.node(c.label);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->role, Role::button);
            // Only the paused state offers a second choice beside the main button.
            EXPECT_EQ(h.node("Leave it off") != nullptr, c.state == ConnState::paused);
            ASSERT_TRUE(h.click(c.label));
            ASSERT_EQ(s.backend->sent.size(), 1u);
            EXPECT_EQ(s.backend->sent[0], c.sent);
            // Nothing changes the status after the click, so two more frames must show the same
            // label and send nothing further.
            h.frames(2);
            EXPECT_NE(h.node(c.label), nullptr) << "the button follows the service's state, not the click";
            EXPECT_EQ(s.backend->sent.size(), 1u);
        }
    }
}

// The label goes from "Connect" to "Cancel" while the button holds the focus. Its identity must
// not depend on the label, or ImGui would see a new widget and the focus would be lost.
TEST(Dashboard, TheMainButtonKeepsKeyboardFocusWhenItsLabelChanges) {
    ScreenApp s;
    UiHarness h;
    show_dashboard(h, s.app);
    ASSERT_TRUE(h.tab_to("Connect"));
    s.app.status.state = ConnState::connecting;
    h.frame();
    const AccessNode* focused = h.focused_node();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->name, "Cancel");
}

// Two problems can exist at once, the App's own and the one in the service's status, and the App's
// own is shown first. Either button clears app.problem but leaves status.problem alone, so the
// service's card takes the free place.
TEST(Dashboard, AnActionHidesTheShownProblemWhileTheServicesStillShows) {
    for (const char* action : {"Try again", "Leave it off"}) {
        SCOPED_TRACE(action);
        ScreenApp s;
        s.app.status.state = ConnState::paused;
        s.app.status.problem = SERVICE_PROBLEM;
        s.app.problem = SHOWN_PROBLEM;
        UiHarness h;
        show_dashboard(h, s.app);
        EXPECT_NE(h.node(SHOWN_PROBLEM.what), nullptr) << "the App's own problem comes first";
        EXPECT_EQ(h.node(SERVICE_PROBLEM.what), nullptr);
        ASSERT_TRUE(h.click(action));
        EXPECT_FALSE(s.app.problem.has_value());
        // The click's own frame already shows the service's problem.
        EXPECT_EQ(h.node(SHOWN_PROBLEM.what), nullptr);
        EXPECT_NE(h.node(SERVICE_PROBLEM.what), nullptr);
        ASSERT_EQ(s.backend->sent.size(), 1u);
        // Connect and Disconnect are separate types, so one branch is wrapped in ServiceCommand to
        // give the conditional a common type.
        const ServiceCommand expected =
            std::string_view(action) == "Try again" ? ServiceCommand(command::Connect{}) : command::Disconnect{};
        EXPECT_EQ(s.backend->sent[0], expected);
    }
}

// The warning shows when another VPN is on and Zelvane is not connected, unless the service's
// problem has the slug "self_check", which already tells of the VPN. Another slug, such as
// "failed", leaves both cards on screen.
TEST(Dashboard, TheOtherVpnWarning) {
    struct Case {
        const char* why;
        ConnState state;
        std::optional<std::string> status_slug;
        bool problem_card;
        bool warning;
    };
    const Case cases[] = {
        {"no problem", ConnState::disconnected, std::nullopt, false, true},
        {"the service's own notice tells of the VPN", ConnState::paused, "self_check", true, false},
        {"any other notice shows both", ConnState::paused, "failed", true, true},
        {"never while connected", ConnState::connected, std::nullopt, false, false},
        {"connecting", ConnState::connecting, std::nullopt, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ScreenApp s;
        s.app.status.state = c.state;
        s.app.status.vpns = {"NordVPN"};
        if (c.status_slug) s.app.status.problem = Problem{*c.status_slug, "Something is up.", "", ""};
        UiHarness h;
        show_dashboard(h, s.app);
        const AccessNode* problem = h.node("Something is up.");
        const AccessNode* warning = h.node("NordVPN is on.");
        EXPECT_EQ(problem != nullptr, c.problem_card);
        EXPECT_EQ(warning != nullptr, c.warning);
        // Only the "failed" case draws both cards, so the order is checked there.
        if (problem && warning) {
            EXPECT_LT(problem->rect.max.y, warning->rect.min.y) << "the problem card first";
        }
    }
}

// Until the service has answered, the names come from the backend's own watch; once reach is
// ready, they come from the status. The two sources hold different names here, so a mix-up would
// show in the text. Two names are joined with "and" and take "are", a single one takes "is".
TEST(Dashboard, TheWarningTakesTheWatchsNamesUntilTheServiceAnswers) {
    ScreenApp s;
    s.backend->watch_names = {"WireSpan", "Cloudflare WARP"};
    s.app.status.vpns = {"TunnelBox"};
    s.app.reach = ServiceReach::looking;
    UiHarness h;
    show_dashboard(h, s.app);
    EXPECT_NE(h.node("WireSpan and Cloudflare WARP are on."), nullptr);
    EXPECT_EQ(h.node("TunnelBox is on."), nullptr);
    s.app.reach = ServiceReach::ready;
    h.frame();
    EXPECT_EQ(h.node("WireSpan and Cloudflare WARP are on."), nullptr);
    EXPECT_NE(h.node("TunnelBox is on."), nullptr);
}

TEST(Dashboard, TheStateLineDotAndLabel) {
    for (const Palette& palette : {LIGHT_PALETTE, DARK_PALETTE}) {
        ScreenApp s;
        s.app.status.state = ConnState::reconnecting;
        UiHarness h;
        h.set_palette(palette);
        // Recording is switched on before show_dashboard, because that call already draws the
        // frame whose shapes are examined.
        h.record_shapes(true);
        show_dashboard(h, s.app);
        const AccessNode* line = h.node("Reconnecting");
        ASSERT_NE(line, nullptr);
        // The line runs from x 20 to 460 and is 20 high. The dot, with radius 4, touches the left
        // edge at 20 + 4 = 24 and sits at half height, 20 + 10 = 30. The text starts at 36, 8 to
        // the right of the dot's edge at 28.
        EXPECT_EQ(line->rect, (Rect{ImVec2(20, 20), ImVec2(460, 40)}));
        const auto dots = testing::shapes_where(h.shapes(), [](const Shape& sh) {
            return sh.kind == ShapeKind::circle_fill && sh.radius == 4;
        });
        ASSERT_EQ(dots.size(), 1u);
        EXPECT_EQ(dots[0]->centre, ImVec2(24, 30));
        EXPECT_EQ(dots[0]->colour, palette.warn);
        const Shape* text = testing::text_shape(h.shapes(), "Reconnecting");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->rect.min.x, 36);
        EXPECT_EQ(text->font, semi(14));
        EXPECT_EQ(text->colour, palette.text);
    }
}

// The speeds are in bits per second and shown in millions with one decimal: 12'345'678 becomes
// 12.3 and 1'500'000 becomes 1.5. Each number also carries a tooltip and an accessible name that
// says what it measures.
TEST(Dashboard, LiveNumbersExplainThemselves) {
    ScreenApp s;
    s.app.status.state = ConnState::connected;
    s.app.status.down_bps = 12'345'678;
    s.app.status.up_bps = 1'500'000;
    UiHarness h;
    h.record_shapes(true);
    show_dashboard(h, s.app);
    // An absent uptime must not be treated as 0 seconds, which uptime_text would turn into "just
    // now".
    EXPECT_EQ(h.node("Connected for just now"), nullptr) << "no uptime, no explained area";
    EXPECT_FALSE(testing::drew_text(h.shapes(), "just now"));

    // 7384 s is 2 * 3600 + 3 * 60 + 4; the four seconds left over are dropped.
    s.app.status.uptime_s = 7384;
    h.frame();
    const AccessNode* uptime = h.node("Connected for 2 h 3 min");
    ASSERT_NE(uptime, nullptr);
    EXPECT_TRUE(uptime->focusable);
    EXPECT_EQ(uptime->tooltip, "How long this connection has been up.");
    EXPECT_EQ(uptime->rect.max.x, 462) << "right-aligned in the state line, grown by 2";

    const AccessNode* down = h.node("Download speed 12.3 Mbit/s");
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->tooltip, "Download speed right now, added up over all connections.");
    const Shape* number = testing::text_shape(h.shapes(), "12.3");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->font, semi(44));
    EXPECT_EQ(number->rect.min, ImVec2(20, 52)) << "2 above the row: 20 + 20 + 14 - 2";
    const Shape* unit = testing::text_shape(h.shapes(), "Mbit/s");
    ASSERT_NE(unit, nullptr);
    // The unit follows the number at a gap of 6, and its bottom lies on the bottom of the row,
    // which starts at 54 and is 44 high.
    EXPECT_FLOAT_EQ(unit->rect.min.x, 20 + number->rect.width() + 6);
    EXPECT_FLOAT_EQ(unit->rect.max.y, 54 + 44);
    // Number and unit share one explained area: from the number's top left to the unit's bottom
    // right, grown by 2 on each side.
    EXPECT_EQ(down->rect, (Rect{number->rect.min, unit->rect.max}.expanded(2)));

    const AccessNode* upload = h.node("Upload 1.5 Mbit/s");
    ASSERT_NE(upload, nullptr);
    EXPECT_EQ(upload->tooltip, "Upload speed right now, added up over all connections.");
    EXPECT_TRUE(testing::drew_text(h.shapes(), "Total download"));
}

// A line needs at least two samples, and the largest finite one sets the scale. NaN and infinity
// keep their place in time but are drawn on the bottom, so one bad sample cannot flatten or break
// the graph.
TEST(Dashboard, TheTotalGraphScalesToTheLargestFiniteSample) {
    ScreenApp s;
    s.app.status.state = ConnState::connected;
    UiHarness h;
    h.record_shapes(true);
    show_dashboard(h, s.app);
    // Taken while the history is empty, to prove later that the button below does not jump when
    // the graph appears.
    const Rect button_alone = h.node("Disconnect")->rect;
    EXPECT_TRUE(testing::shapes_where(h.shapes(), [](const Shape& sh) { return sh.kind == ShapeKind::polyline; }).empty());

    s.app.total_history.push(1e6);
    h.frame();
    EXPECT_TRUE(testing::shapes_where(h.shapes(), [](const Shape& sh) { return sh.kind == ShapeKind::polyline; }).empty())
        << "one sample draws nothing";
    s.app.total_history.push(std::nan(""));
    s.app.total_history.push(HUGE_VAL);
    s.app.total_history.push(2e6);
    h.frame();
    EXPECT_EQ(h.node("Disconnect")->rect, button_alone) << "the row takes its height either way";
    const auto lines = testing::shapes_where(h.shapes(), [](const Shape& sh) { return sh.kind == ShapeKind::polyline; });
    ASSERT_EQ(lines.size(), 1u);
    const Shape& line = *lines[0];
    EXPECT_EQ(line.colour, LIGHT_PALETTE.accent);
    ASSERT_EQ(line.points.size(), 4u);
    // The graph ends 14 above the button. The largest sample reaches 72 / 1.1, about 65.5, above
    // the bottom, which leaves some headroom in a row of 72. The newest sample lies at the right
    // edge, x 460.
    const float bottom = button_alone.min.y - 14;
    EXPECT_FLOAT_EQ(line.points[1].y, bottom) << "NaN lies on the bottom";
    EXPECT_FLOAT_EQ(line.points[2].y, bottom) << "and so does infinity";
    EXPECT_FLOAT_EQ(line.points[3].y, bottom - 72 / 1.1f) << "2e6 is the largest finite sample";
    EXPECT_FLOAT_EQ(line.points[3].x, 460);
}

// Moving dots appear only while connecting or reconnecting, and only with animations on. Without
// animations a connecting screen shows neither the dots nor the cut cable, so the two pictures are
// checked separately.
TEST(Dashboard, TheSceneMovesOnlyWhileALinkIsBeingMadeWithAnimationsOn) {
    struct Case {
        ConnState state;
        bool animate;
        bool dots;
    };
    const Case cases[] = {
        {ConnState::connecting, true, true},    {ConnState::reconnecting, true, true},
        {ConnState::connecting, false, false},  {ConnState::disconnected, true, false},
        {ConnState::paused, true, false},
    };
    for (const Case& c : cases) {
        ScreenApp s;
        s.app.status.state = c.state;
        s.app.animate = c.animate;
        UiHarness h;
        h.record_shapes(true);
        show_dashboard(h, s.app);
        const auto dots = testing::shapes_where(h.shapes(), [](const Shape& sh) {
            // The radius of 2.8 tells the scene's dots from the state line's dot, which has radius
            // 4.
            return sh.kind == ShapeKind::circle_fill && sh.radius == 2.8f;
        });
        EXPECT_EQ(!dots.empty(), c.dots) << static_cast<int>(c.state) << " " << c.animate;
        // The cut cable of the off picture: its plug is faint.
        const bool off = c.state == ConnState::disconnected || c.state == ConnState::paused;
        const auto plug = testing::shapes_where(h.shapes(), [](const Shape& sh) {
            return sh.kind == ShapeKind::rect_fill && sh.radius == 2 && sh.colour == LIGHT_PALETTE.text_faint;
        });
        EXPECT_EQ(!plug.empty(), off);
    }
}

// The dots repeat every 3.2 seconds, so a whole number of periods later they must stand exactly
// where they were. Near 3.2 million seconds a float moves in steps of 0.25 s, so a clock kept in
// float would make the dots jump.
TEST(Dashboard, TheDotsKeepTheirPlaceHoweverLongTheClockHasRun) {
    ScreenApp s;
    s.app.status.state = ConnState::connecting;
    UiHarness h;
    h.record_shapes(true);
    // Reads the shapes of the latest frame, so the same call serves before and after the jump in
    // time.
    const auto dots = [&h] {
        std::vector<ImVec2> centres;
        for (const Shape* d : testing::shapes_where(h.shapes(), [](const Shape& sh) {
                 return sh.kind == ShapeKind::circle_fill && sh.radius == 2.8f;
             })) {
            centres.push_back(d->centre);
        }
        return centres;
    };
    show_dashboard(h, s.app);
    const std::vector<ImVec2> early = dots();
    // Without this count two empty lists would compare equal and the test would prove nothing.
    ASSERT_EQ(early.size(), 4u);
    // The frame that follows moves the clock on by FRAME_SECONDS itself, so that much is taken off
    // to land on a whole number of periods.
    h.advance(3.2 * 1'000'000 - FRAME_SECONDS);  // a million periods later, 37 days
    h.frame();
    EXPECT_EQ(dots(), early);
}

}  // namespace
}  // namespace zelv

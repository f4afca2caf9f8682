// The widget kit driven through the headless harness: pointer, keyboard, tooltips, fades and
// what the widgets draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/demo_backend.h"
#include "core/utf8.h"
#include "print.h"
#include "support/fake_clock.h"
#include "support/ui/gallery.h"
#include "support/ui/harness.h"
#include "ui/kit.h"

namespace zelv {
namespace {

using testing::UiHarness;

// Runs kit widgets inside a headless harness and checks clicks, focus, timing, accessibility nodes
// and painted shapes. A test hands the harness a draw callback, sends it input, and then reads
// what the latest frame left behind. Most callbacks capture the test's locals by reference, so a
// click shows up in a counter or string after the frame that handled it. Shape recording is
// switched on before the frames whose painting is examined. The expected positions rest on rows
// that start 20 points in from the edge.
const Shape* find_shape(const ShapeLog& log, ShapeKind kind, Rect rect) {
    for (const Shape& s : log) {
        if (s.kind == kind && s.rect == rect) return &s;
    }
    return nullptr;
}

// Compares the whole string of one shape, so text painted as separate lines is not found by its
// full sentence.
bool drew_text(const ShapeLog& log, std::string_view text) {
    return std::any_of(log.begin(), log.end(), [&](const Shape& s) { return s.kind == ShapeKind::text && s.text == text; });
}

// The focus ring of a widget: a width-2 stroke outside its rectangle.
const Shape* ring_of(const ShapeLog& log, Rect rect) {
    const Shape* s = find_shape(log, ShapeKind::rect_stroke, rect);
    return s && s->width == 2 && s->align == StrokeAlign::outside ? s : nullptr;
}

// The switch goes by the palette on screen, not by the stored choice. The last case shows this:
// the choice is Light but the dark palette is shown, so a click gives Light again.
TEST(Header, SwitchSetsTheOppositeOfThePaletteShown) {
    struct Case {
        ThemeChoice before;
        Palette shown;
        ThemeChoice after;
    };
    const Case cases[] = {
        {ThemeChoice::System, DARK_PALETTE, ThemeChoice::Light}, {ThemeChoice::System, LIGHT_PALETTE, ThemeChoice::Dark},
        {ThemeChoice::Light, LIGHT_PALETTE, ThemeChoice::Dark},  {ThemeChoice::Dark, DARK_PALETTE, ThemeChoice::Light},
        {ThemeChoice::Light, DARK_PALETTE, ThemeChoice::Light},
    };
    testing::FakeClock clock;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.before));
        // A new app for each case, so the choice left by one click does not reach the next.
        App app(std::make_unique<DemoBackend>(clock), clock);
        app.theme_choice = c.before;
        UiHarness h;
        h.set_palette(c.shown);
        h.show([&](Ui& ui, const Palette& p) { draw_header(app, ui, p); });
        h.frame();
        const AccessNode* node = h.node("Switch between light and dark");
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->role, Role::button);
        EXPECT_EQ(node->rect.width(), 28);
        // Rows run from x 20 to x 460, so a button 28 wide starts at 432.
        EXPECT_EQ(node->rect.max.x, 460) << "at the row's right edge";
        EXPECT_EQ(app.theme_choice, c.before) << "nothing before the click";
        ASSERT_TRUE(h.click("Switch between light and dark"));
        EXPECT_EQ(app.theme_choice, c.after);
    }
}

TEST(Button, PrimaryClicksByPointerTabSpaceAndEnter) {
    UiHarness h;
    int clicks = 0;
    h.show([&](Ui& ui, const Palette& p) {
        // Puts another focus stop ahead of Connect, so Tab has to move past it.
        draw_text_button(ui, p.accent, "before", "Before");
        // Adds one for every frame that reports a click, so a press reported in two frames would
        // show as an extra count.
        clicks += draw_button(ui, p, "connect", "Connect", ButtonStyle::Primary, 0).clicked;
    });
    h.frame();
    ASSERT_TRUE(h.click("Connect"));
    EXPECT_EQ(clicks, 1) << "pointer";

    // x 470 lies to the right of the rows, which end at 460, so no widget is hit.
    h.click_at(ImVec2(470, 600));  // elsewhere: no focus
    ASSERT_TRUE(h.tab_to("Connect"));
    EXPECT_EQ(clicks, 1) << "reaching it does not press it";
    h.press(ImGuiKey_Space);
    EXPECT_EQ(clicks, 2) << "Space";
    h.enter();
    EXPECT_EQ(clicks, 3) << "Enter";
    h.press(ImGuiKey_KeyPadEnter);
    EXPECT_EQ(clicks, 4) << "keypad Enter";
    h.press(ImGuiKey_Space, false, true);
    EXPECT_EQ(clicks, 4) << "Ctrl+Space is no press";
}

// A busy button stays in the accessibility record so its text can still be read out, but it
// refuses pointer and keyboard alike.
TEST(Button, BusyNeverClicksAndIsReportedDisabled) {
    UiHarness h;
    int clicks = 0;
    h.show([&](Ui& ui, const Palette& p) {
        clicks += draw_button(ui, p, "removing", "Removing Zelvane", ButtonStyle::Busy, 0.25f).clicked;
    });
    h.frame();
    const AccessNode* node = h.node("Removing Zelvane");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->role, Role::button);
    EXPECT_FALSE(node->enabled);
    EXPECT_FALSE(node->clickable);
    EXPECT_FALSE(node->focusable);
    // The return value is left unchecked, because what counts is that none of these four inputs
    // raises the counter.
    h.click("Removing Zelvane");
    h.tab();
    h.press(ImGuiKey_Space);
    h.enter();
    EXPECT_EQ(clicks, 0);
}

// Text and spinner are centred as one group. The spinner adds 24 points on the left, so the text
// moves right by half of that. A text 100 wide would start at 240 - 50 + 12 = 202, with the
// spinner's centre at 184.
TEST(Button, BusyDrawsItsTextAndSpinnerCentredTogether) {
    UiHarness h;
    h.record_shapes(true);
    h.show([&](Ui& ui, const Palette& p) { draw_button(ui, p, "removing", "Removing Zelvane", ButtonStyle::Busy, 0.25f); });
    h.frame();
    // The first row: 440 wide and 48 high, so its centre is at x 240 and y 44, which the checks
    // below use.
    const Rect button{ImVec2(20, 20), ImVec2(460, 68)};
    const Shape* fill = find_shape(h.shapes(), ShapeKind::rect_fill, button);
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->colour, (Colour{0x03, 0x22, 0x1a, 0x38}));
    const auto text = std::find_if(h.shapes().begin(), h.shapes().end(), [](const Shape& s) { return s.kind == ShapeKind::text; });
    ASSERT_NE(text, h.shapes().end());
    EXPECT_FLOAT_EQ(text->rect.min.x, 240 - text->rect.width() / 2 + 12);
    EXPECT_EQ(text->colour, LIGHT_PALETTE.text);
    const auto track = std::find_if(h.shapes().begin(), h.shapes().end(), [](const Shape& s) { return s.kind == ShapeKind::circle_stroke; });
    ASSERT_NE(track, h.shapes().end());
    EXPECT_FLOAT_EQ(track->centre.x, text->rect.min.x - 18);
    EXPECT_FLOAT_EQ(track->centre.y, 44);
    EXPECT_EQ(track->colour, (Colour{0x04, 0x2e, 0x24, 0x4d}));
    const auto arc = std::find_if(h.shapes().begin(), h.shapes().end(), [](const Shape& s) { return s.kind == ShapeKind::polyline; });
    ASSERT_NE(arc, h.shapes().end());
    // Seventeen points join into sixteen segments, the same division the ArcPoints test checks.
    ASSERT_EQ(arc->points.size(), 17u);
    // A quarter turn starts the arc straight below the centre.
    EXPECT_NEAR(arc->points.front().x, track->centre.x, 1e-4);
    // Screen y grows downwards. At a quarter turn the cosine is 0 and the sine is 1, so the radius
    // of 7 is added to y alone.
    EXPECT_NEAR(arc->points.front().y, track->centre.y + 7, 1e-4);
}

// The fill of the first button, as drawn in the last frame.
Colour button_fill(const UiHarness& h) {
    // The fixed rectangle fits a 48-point button in the first row. With no fill there, the result
    // is a default Colour, so a comparison fails instead of reading through null.
    const Shape* s = find_shape(h.shapes(), ShapeKind::rect_fill, Rect{ImVec2(20, 20), ImVec2(460, 68)});
    return s ? s->colour : Colour{};
}

// With animations on, the frame that hovers lands between the two colours and asks for another
// frame. With them off, that same frame already has the final colour and asks for none.
TEST(Button, HoverFadesOverItsTimeAndAtOnceWithAnimationsOff) {
    const Colour rest = LIGHT_PALETTE.accent;
    // Full hover keeps 0.88 of the accent.
    const Colour full = scaled(rest, 1.0f - 0.12f);
    for (const bool animate : {true, false}) {
        SCOPED_TRACE(animate ? "animations on" : "animations off");
        UiHarness h;
        h.set_animate(animate);
        h.record_shapes(true);
        h.show([](Ui& ui, const Palette& p) {
            draw_button(ui, p, "primary", "Primary", ButtonStyle::Primary, 0);
            // Sits below the primary button, so button_fill does not pick it up.
            draw_button(ui, p, "secondary", "Secondary", ButtonStyle::Secondary, 0);
        });
        h.frame();
        ASSERT_TRUE(h.hover("Primary"));
        if (animate) {
            EXPECT_NE(button_fill(h), full);
            EXPECT_NE(button_fill(h), rest);
            EXPECT_EQ(h.ui().next_frame_in(), ANIMATION_FRAME) << "a fade is moving";
            h.frames(8);  // past 0.12 s
        } else {
            EXPECT_EQ(h.ui().next_frame_in(), std::nullopt);
        }
        EXPECT_EQ(button_fill(h), full);
        // Once the blend has ended no further frame is requested, so an idle window does not keep
        // redrawing.
        EXPECT_EQ(h.ui().next_frame_in(), std::nullopt);
    }
    // Secondary has no blend: sunken from the first frame of hover.
    UiHarness h;
    h.record_shapes(true);
    h.show([](Ui& ui, const Palette& p) { draw_button(ui, p, "secondary", "Secondary", ButtonStyle::Secondary, 0); });
    h.frame();
    EXPECT_EQ(button_fill(h), LIGHT_PALETTE.card);
    // No extra frames follow, so the sunken colour must already be there in the frame that hovers.
    h.hover("Secondary");
    EXPECT_EQ(button_fill(h), LIGHT_PALETTE.sunken);
}

// The written list is compared with the accessibility record first and then with real Tab presses.
// A widget missing from both would otherwise go unnoticed.
TEST(Focus, TabVisitsEveryFocusableInOrderBothWays) {
    UiHarness h(ImVec2(480, 820));
    h.show([](Ui& ui, const Palette& p) { testing::draw_kit_gallery(ui, p, 0); });
    h.frame();
    std::vector<std::string> expected;
    for (const AccessNode& n : h.access().nodes()) {
        if (n.focusable) expected.push_back(n.name);
    }
    const std::vector<std::string> order{
        "Switch between light and dark", "See my connections", "Cancel", "About Server",
        "About Pairing code", "Speed 42.7 Mbit/s", "Keep Zelvane"};
    EXPECT_EQ(expected, order);

    std::vector<std::string> forward, backward;
    // One Tab more than there are widgets: with seven names, the eighth press must return to the
    // first.
    for (std::size_t i = 0; i < order.size() + 1; ++i) {
        h.tab();
        ASSERT_NE(h.focused_node(), nullptr);
        forward.push_back(h.focused_node()->name);
    }
    EXPECT_EQ(forward.back(), order.front()) << "wraps around";
    forward.pop_back();
    EXPECT_EQ(forward, order);
    // The extra Tab left focus on the first widget. Seven Shift+Tabs therefore go from the last
    // name back to the first, which is the list reversed.
    for (std::size_t i = 0; i < order.size(); ++i) {
        h.tab(true);
        backward.push_back(h.focused_node()->name);
    }
    EXPECT_EQ(backward, std::vector<std::string>(order.rbegin(), order.rend())) << "from the first, Shift+Tab wraps to the end";
}

// Keyboard focus has to offer what hovering does: a visible mark and the explanation, with no
// pointer over the widget.
TEST(Focus, FocusedWidgetDrawsItsRingAndShowsItsTooltipWithoutThePointer) {
    UiHarness h(ImVec2(480, 820));
    h.record_shapes(true);
    h.show([](Ui& ui, const Palette& p) { testing::draw_kit_gallery(ui, p, 0); });
    h.frame();
    struct Case {
        const char* name;
        float grow;  // the ring's rectangle is the widget's (explained areas: grown by 2 already)
        float radius;
        // Null for widgets without a tooltip; the loop then skips the tooltip checks.
        const char* tooltip;
    };
    const Case cases[] = {
        {"Switch between light and dark", 0, 10, "Switch between light and dark."},
        {"See my connections", 0, 10, nullptr},
        {"About Server", 0, 9, "The address of your server."},
        {"Speed 42.7 Mbit/s", 0, 4, "Download speed over all connections right now."},
        {"Keep Zelvane", 0, 4, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(h.tab_to(c.name));
        // Fetched after the Tab presses, so the rectangle belongs to the same frame as the
        // recorded shapes.
        const AccessNode* node = h.focused_node();
        const Shape* ring = ring_of(h.shapes(), node->rect.expanded(c.grow));
        ASSERT_NE(ring, nullptr);
        EXPECT_EQ(ring->radius, c.radius);
        // Counts every width-2 rectangle stroke, so a ring left on the previously focused widget
        // would make it two.
        EXPECT_EQ(std::count_if(h.shapes().begin(), h.shapes().end(),
                                [](const Shape& s) { return s.kind == ShapeKind::rect_stroke && s.width == 2; }),
                  1)
            << "one ring";
        if (!c.tooltip) continue;
        const auto tip = std::find_if(h.shapes().begin(), h.shapes().end(), [&](const Shape& s) {
            // Only the beginning has to match, since a tooltip may carry more text after it. The
            // font size helps to tell the tooltip from other text on the page.
            return s.kind == ShapeKind::text && s.text.starts_with(c.tooltip) && s.font == proportional(12);
        });
        ASSERT_NE(tip, h.shapes().end()) << "tooltip without the pointer";
        EXPECT_LE(tip->rect.width(), TOOLTIP_MAX_WIDTH);
        EXPECT_GT(tip->rect.min.y, node->rect.max.y) << "below the focused widget";
        EXPECT_EQ(node->tooltip.substr(0, std::strlen(c.tooltip)), c.tooltip);
    }
    // Beyond the rows' right edge and near the bottom of the 820-point page, so the click lands on
    // no widget.
    h.click_at(ImVec2(470, 810));
    EXPECT_EQ(h.focused_node(), nullptr) << "a click elsewhere ends keyboard focus";
}

// The first button and the 600-point space push the second one below y 668, well outside a view
// 300 high. Tab alone must bring it in.
TEST(Focus, KeyboardFocusScrollsTheWidgetIntoView) {
    UiHarness h(ImVec2(480, 300));
    h.show([](Ui& ui, const Palette& p) {
        draw_button(ui, p, "top", "Top", ButtonStyle::Primary, 0);
        ui.space(600);
        draw_button(ui, p, "far", "Far below", ButtonStyle::Secondary, 0);
    });
    h.frame();
    ASSERT_TRUE(h.tab_to("Far below"));
    // Gives the scroll frames in which to take effect before positions are read.
    h.frames(2);
    // Looked up again after those frames; the rectangle is in view coordinates, so being visible
    // means lying between 0 and 300.
    const AccessNode* node = h.node("Far below");
    EXPECT_GE(node->rect.min.y, 0);
    EXPECT_LE(node->rect.max.y, 300);
}

// The clock is stepped by hand to just before and just after the delay. A move during the wait
// starts it again, while a move after the tooltip has appeared does not hide it.
TEST(Tooltip, AppearsOnlyAfterThePointerRestedFor300ms) {
    UiHarness h;
    h.record_shapes(true);
    h.show([](Ui& ui, const Palette& p) {
        draw_about_row(ui, p, "about-key", "Key", "A fixed key from whoever set up your server.");
    });
    h.frame();
    const std::string_view tip = "A fixed key from whoever set up your server.";
    ASSERT_TRUE(h.hover("About Key"));  // pointer arrives; it rests from here
    EXPECT_FALSE(drew_text(h.shapes(), tip));
    // The frame that follows adds its own FRAME_SECONDS, so it is subtracted here to land on 0.28.
    h.advance(0.28 - testing::FRAME_SECONDS);
    h.frame();
    EXPECT_FALSE(drew_text(h.shapes(), tip)) << "at 0.28 s";
    // A small move before the delay restarts the rest.
    h.move_to(h.node("About Key")->rect.centre() + ImVec2(2, 0));
    // Counted from the pointer's arrival this would be about 0.48 s, so a tooltip showing now
    // would mean the move did not restart the wait.
    h.advance(0.2);
    h.frame();
    EXPECT_FALSE(drew_text(h.shapes(), tip)) << "0.2 s after the move";
    // 0.2 and 0.12 make 0.32 s since the move, past the 300 ms delay.
    h.advance(0.12);
    h.frame();
    EXPECT_TRUE(drew_text(h.shapes(), tip)) << "0.3 s after the move";
    h.move_to(h.node("About Key")->rect.centre());
    EXPECT_TRUE(drew_text(h.shapes(), tip)) << "once shown it follows the pointer";
    h.move_to(ImVec2(470, 600));
    EXPECT_FALSE(drew_text(h.shapes(), tip)) << "gone when the pointer leaves";
}

TEST(AboutRow, IconTurnsAccentOnKeyboardFocus) {
    UiHarness h;
    h.record_shapes(true);
    h.show([](Ui& ui, const Palette& p) { draw_about_row(ui, p, "about-server", "Server", "Explained."); });
    h.frame();
    // Reads the latest shapes at every call, so the same lambda serves before and after focus. It
    // takes the first stroked circle, which is the icon's outline.
    const auto icon_colour = [&] {
        const auto it = std::find_if(h.shapes().begin(), h.shapes().end(), [](const Shape& s) { return s.kind == ShapeKind::circle_stroke; });
        return it == h.shapes().end() ? Colour{} : it->colour;
    };
    EXPECT_EQ(icon_colour(), LIGHT_PALETTE.text_faint);
    const AccessNode* node = h.node("About Server");
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->focusable);
    // The icon explains but does nothing when pressed, so it takes focus without being clickable.
    EXPECT_FALSE(node->clickable);
    EXPECT_EQ(node->rect.width(), 18);
    ASSERT_TRUE(h.tab_to("About Server"));
    EXPECT_EQ(icon_colour(), LIGHT_PALETTE.accent);
    EXPECT_TRUE(drew_text(h.shapes(), "Explained."));
}

// Checks the ends, then the angle and radius of every point. The step is 1.9 / 16 = 0.11875, so
// point 8 must lie at 0.4 + 0.95 = 1.35.
TEST(ArcPoints, SeventeenPointsAtEqualAnglesFromEndToEnd) {
    // Both ends stay between 0 and pi, so atan2 gives the angles back without wrapping to negative
    // values.
    const float a0 = 0.4f, a1 = 0.4f + 1.9f;
    const auto p = arc_points(10, 20, 7, a0, a1);
    EXPECT_NEAR(p.front().x, 10 + 7 * std::cos(a0), 1e-5);
    EXPECT_NEAR(p.front().y, 20 + 7 * std::sin(a0), 1e-5);
    EXPECT_NEAR(p.back().x, 10 + 7 * std::cos(a1), 1e-5);
    EXPECT_NEAR(p.back().y, 20 + 7 * std::sin(a1), 1e-5);
    for (std::size_t i = 0; i < p.size(); ++i) {
        const float angle = std::atan2(p[i].y - 20, p[i].x - 10);
        EXPECT_NEAR(angle, a0 + static_cast<float>(i) * (a1 - a0) / 16, 1e-5) << i;
        EXPECT_NEAR(std::hypot(p[i].x - 10, p[i].y - 20), 7, 1e-5) << i;
    }
    // An arc with no sweep still returns its points, all in the same place.
    const auto still = arc_points(5, 5, 3, 1, 1);
    EXPECT_TRUE(std::all_of(still.begin(), still.end(), [&](ImVec2 q) { return q == still[0]; }));
}

TEST(TextAt, AnchorsTheBlockAtThePoint) {
    UiHarness h;
    h.record_shapes(true);
    std::vector<Rect> rects;
    const Anchor anchors[] = {Anchor::left_centre, Anchor::centre_centre, Anchor::right_centre,
                              Anchor::left_bottom, Anchor::centre_bottom, Anchor::right_bottom};
    h.show([&](Ui& ui, const Palette& p) {
        // The callback runs once a frame, so clearing keeps the rectangles of one frame and the
        // indices below stay valid.
        rects.clear();
        Painter painter = ui.painter();
        for (const Anchor a : anchors) rects.push_back(text_at(painter, ImVec2(200, 100), a, "Zelvane", semi(16), p.text));
        rects.push_back(text_at(painter, ImVec2(200, 100), Anchor::right_centre, "", semi(16), p.text));
    });
    h.frame();
    ASSERT_EQ(rects.size(), 7u);
    const float w = rects[0].width(), ht = rects[0].height();
    EXPECT_GT(w, 40);
    EXPECT_EQ(ht, 16) << "one line of the font's size";
    // The anchor names the part of the block that sits on (200, 100). For a block 60 wide and 16
    // high, centre_bottom gives a corner at x 200 - 30 = 170 and y 100 - 16 = 84.
    const ImVec2 expected_min[] = {{200, 100 - ht / 2}, {200 - w / 2, 100 - ht / 2}, {200 - w, 100 - ht / 2},
                                   {200, 100 - ht},     {200 - w / 2, 100 - ht},     {200 - w, 100 - ht}};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(rects[i].min.x, expected_min[i].x) << i;
        EXPECT_FLOAT_EQ(rects[i].min.y, expected_min[i].y) << i;
        EXPECT_FLOAT_EQ(rects[i].width(), w) << i;
    }
    EXPECT_EQ(rects[6].width(), 0) << "an empty text still has its block";
    EXPECT_EQ(rects[6].height(), 16);
    EXPECT_EQ(std::count_if(h.shapes().begin(), h.shapes().end(), [](const Shape& s) { return s.kind == ShapeKind::text; }), 6)
        << "but paints nothing";
}

// The checks run inside the draw callback because measuring needs a painter. The accented letters
// take two bytes each, which makes a cut at the wrong byte show up.
TEST(FitText, KeepsWhatFitsAndCutsTheRestBeforeACharacter) {
    UiHarness h;
    h.show([&](Ui& ui, const Palette&) {
        const Painter painter = ui.painter();
        const auto width = [&](std::string_view t) { return painter.measure(proportional(12), t).x; };
        const std::string text = "Caf\u00e9 \u00e9t\u00e9 Zelvane";
        // The limit is inclusive: text exactly as wide as the room is returned without an
        // ellipsis.
        EXPECT_EQ(fit_text(painter, proportional(12), text, width(text)), text) << "exactly its width";
        EXPECT_EQ(fit_text(painter, proportional(12), "", 0), "");
        // The rooms are one point short of the full text, the exact width of two words, one word
        // and a little more, and a few letters. At the exact width of two words the ellipsis needs
        // room too, so something more must go.
        for (const float room : {width(text) - 1, width("Caf\u00e9 \u00e9t\u00e9"), width("Caf\u00e9") + 3, 12.0f}) {
            const std::string cut = fit_text(painter, proportional(12), text, room);
            ASSERT_TRUE(cut.ends_with("\u2026")) << room;
            EXPECT_LE(width(cut), room) << cut;
            // The ellipsis is one character but three bytes in UTF-8.
            const std::string kept = cut.substr(0, cut.size() - 3);
            ASSERT_TRUE(text.starts_with(kept)) << cut;
            EXPECT_TRUE(is_valid_utf8(kept)) << cut << ": never inside a character";
            EXPECT_FALSE(kept.ends_with(" ")) << cut;
            // One more character would not have fitted.
            std::size_t next = kept.size() + 1;
            while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
            // Skipped when a blank comes next: blanks before the ellipsis are dropped, so the cut
            // may be shorter than what would fit.
            if (text[kept.size()] != ' ') EXPECT_GT(width(text.substr(0, next) + "\u2026"), room) << cut;
        }
        // The ellipsis is returned even though it is wider than the room, so a caller with no
        // space still gets text to draw.
        EXPECT_EQ(fit_text(painter, proportional(12), text, 0), "\u2026") << "not even one character";
    });
    h.frame();
}

// With nothing to say about the next step, the card must shrink to the icon's height and not leave
// a gap for a second text.
TEST(NoticeCard, ShowsIconAndWhatAlsoWithAnEmptyNext) {
    for (const Palette& palette : {LIGHT_PALETTE, DARK_PALETTE}) {
        UiHarness h;
        h.set_palette(palette);
        h.record_shapes(true);
        const Problem problem{"other_vpn", "Another VPN is active", "", ""};
        h.show([&](Ui& ui, const Palette& p) { draw_warning_card(ui, p, "warning", problem); });
        h.frame();
        const ShapeLog& log = h.shapes();
        const auto card = std::find_if(log.begin(), log.end(), [](const Shape& s) { return s.kind == ShapeKind::rect_fill; });
        ASSERT_NE(card, log.end());
        // A tenth of the warning colour over nine tenths of the card colour, in either palette.
        EXPECT_EQ(card->colour, mix_colour(palette.warn, palette.card, 0.1f, 0.9f));
        EXPECT_EQ(card->rect.width(), 440) << "full width";
        EXPECT_EQ(card->rect.height(), 12 + 24 + 12) << "margins around the icon area";
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const Shape& s) {
            return s.kind == ShapeKind::circle_fill && s.radius == 11 && s.colour == palette.warn;
        })) << "the tone's icon";
        EXPECT_TRUE(drew_text(log, "Another VPN is active"));
        // Only the title is painted; the empty text leaves no shape behind.
        EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const Shape& s) { return s.kind == ShapeKind::text; }), 1);
        ASSERT_NE(h.node("Another VPN is active"), nullptr);
    }
}

TEST(Section, NoteTouchesTheRowsRightEdge) {
    UiHarness h;
    h.record_shapes(true);
    h.show([](Ui& ui, const Palette& p) {
        draw_section(ui, p.text, p.text_muted, "connections", "Your connections", "2 of 3 in use");
        draw_section(ui, p.text, p.text_muted, "mode", "Mode", std::nullopt);
    });
    h.frame();
    const ShapeLog& log = h.shapes();
    // Shapes are logged in painting order: first title, its note, second title. The section
    // without a note adds one shape, which the indices below rely on.
    ASSERT_EQ(log.size(), 3u) << "two titles and one note";
    EXPECT_EQ(log[1].text, "2 of 3 in use");
    EXPECT_FLOAT_EQ(log[1].rect.max.x, 460);
    EXPECT_EQ(log[2].text, "Mode");
    // The first row starts at 20 and is 18 high, then come 10 points and half of the next row: the
    // centre is at y 57.
    EXPECT_FLOAT_EQ(log[2].rect.min.y + log[2].rect.height() / 2, 20 + 18 + 10 + 9) << "row, 10 points, next row";
    EXPECT_NE(h.node("Your connections"), nullptr);
}

// A label is tied to a widget by id, not by drawing order, and replaces the widget's own text as
// its name.
TEST(AccessibilityLabel, NamesTheWidgetBeforeOrAfterItIsDrawn) {
    UiHarness h;
    std::string server, code;
    h.show([&](Ui& ui, const Palette& p) {
        // The same string in the same id scope gives the id that the button below will use, so the
        // name can be set before that button exists.
        const WidgetId early = ui.make_id("second");
        accessibility_label(ui, early, "Named early");
        draw_text_button(ui, p.accent, "first", "First");
        accessibility_label(ui, ui.make_id("first"), "Named after");
        draw_text_button(ui, p.accent, "second", "Second");
        // Text fields are named after their label the same way.
        accessibility_label(ui, ui.make_id("server"), "Server");
        draw_text_field(ui, p, "server", server, {});
        // Uses the id handed back by the field, where the field above is named through make_id.
        const TextFieldInteraction field = draw_text_field(ui, p, "code", code, {});
        accessibility_label(ui, field.id, "Pairing code");
    });
    h.frame();
    // The caption is no longer a name once a label has replaced it.
    EXPECT_EQ(h.node("First"), nullptr);
    EXPECT_NE(h.node("Named after"), nullptr);
    EXPECT_NE(h.node("Named early"), nullptr);
    for (const char* field : {"Server", "Pairing code"}) {
        ASSERT_NE(h.node(field), nullptr) << field;
        EXPECT_EQ(h.node(field)->role, Role::field);
    }
}

// Four ways to activate the link lead to the same opener, and each must open the address exactly
// once.
TEST(Link, OpensItsAddressOnClickSpaceEnterAndInvoke) {
    UiHarness h;
    h.record_shapes(true);
    testing::RecordingOpener opener;
    h.show([&](Ui& ui, const Palette& p) {
        draw_link(ui, p.text_muted, "terms", "Read the terms", proportional(12), "https://zelvane.com/terms", opener);
    });
    h.frame();
    const AccessNode* node = h.node("Read the terms");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->role, Role::link);
    EXPECT_TRUE(node->focusable);
    EXPECT_TRUE(node->clickable);
    EXPECT_TRUE(opener.opened.empty());
    h.click("Read the terms");
    EXPECT_TRUE(std::any_of(h.shapes().begin(), h.shapes().end(), [](const Shape& s) { return s.kind == ShapeKind::line; }))
        << "underlined under the pointer";
    // Takes the pointer off the link and ends any focus, so the key presses that follow depend on
    // Tab alone.
    h.click_at(ImVec2(470, 600));
    ASSERT_TRUE(h.tab_to("Read the terms"));
    h.press(ImGuiKey_Space);
    h.enter();
    h.invoke("Read the terms");
    // Four entries: the click, Space, Enter and the invoke.
    EXPECT_EQ(opener.opened, std::vector<std::string>(4, "https://zelvane.com/terms"));
}

// An invoke stands in for a press from assistive technology. It goes through the widget's normal
// click result, so the callback needs no separate path for it.
TEST(Invoke, PressesOnceInTheNextFrameAsAClickDoes) {
    UiHarness h;
    int clicks = 0, busy_clicks = 0;
    h.show([&](Ui& ui, const Palette& p) {
        clicks += draw_button(ui, p, "connect", "Connect", ButtonStyle::Primary, 0).clicked;
        busy_clicks += draw_button(ui, p, "busy", "Connecting", ButtonStyle::Busy, 0).clicked;
    });
    h.frame();
    ASSERT_TRUE(h.invoke("Connect"));
    EXPECT_EQ(clicks, 1);
    // Further frames show that the press was used up and does not repeat.
    h.frames(2);
    EXPECT_EQ(clicks, 1) << "once";
    EXPECT_EQ(h.focused_node(), nullptr) << "a press moves no focus";
    h.invoke("Connecting");
    EXPECT_EQ(busy_clicks, 0) << "what cannot be clicked cannot be invoked";

    // Presses asked for together come one a frame, as a pointer gives them, each due at once.
    const WidgetId connect = h.node("Connect")->id;
    // Two requests for the same widget wait in line and are not merged. The first frame takes
    // clicks from 1 to 2, the second to 3, and the third leaves it there.
    h.ui().press_next_frame(connect);
    h.ui().press_next_frame(connect);
    h.frame();
    EXPECT_EQ(clicks, 2);
    // Zero means a frame is wanted immediately, so the second press does not wait for other input.
    EXPECT_EQ(h.ui().next_frame_in(), 0.0);
    h.frame();
    EXPECT_EQ(clicks, 3);
    h.frame();
    EXPECT_EQ(clicks, 3);
    // With no press waiting, a frame may still be due later or not at all, but not at once.
    EXPECT_NE(h.ui().next_frame_in(), 0.0);
}

TEST(Record, RolesAndTheSelectedState) {
    UiHarness h;
    std::string text = "vpn";
    testing::RecordingOpener opener;
    h.show([&](Ui& ui, const Palette& p) {
        // Lives until the callback ends, so the ids made after it belong to this scope as well.
        IdScope modes(ui, "modes");
        for (const char* mode : {"Stillfold", "Never drop"}) {
            const Rect card = ui.take_row(72);
            // The choice cards are built here from a bare row and interact, which sets role and
            // selected state directly.
            ui.interact(ui.make_id(mode), card, Sense::click, Role::choice, mode,
                        {.selected = std::string_view(mode) == "Stillfold"});
        }
        draw_heading(ui, "title", "Title", semi(16), p.text);
        draw_link(ui, p.accent, "terms", "Terms", proportional(12), "https://zelvane.com/terms", opener);
        draw_text_field(ui, p, "server", text, {.name = "Server"});
    });
    h.frame();
    struct Case {
        const char* name;
        Role role;
        bool selected;
        const char* value;
    };
    const Case cases[] = {
        {"Stillfold", Role::choice, true, ""}, {"Never drop", Role::choice, false, ""}, {"Title", Role::label, false, ""},
        {"Terms", Role::link, false, ""},      {"Server", Role::field, false, "vpn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AccessNode* n = h.node(c.name);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->role, c.role);
        EXPECT_EQ(n->selected, c.selected);
        EXPECT_EQ(n->value, c.value);
    }
}

// Left-aligned text can be painted as one wrapped block. Centred text needs a shape for each line,
// because every line starts at its own x.
TEST(Heading, CentredScopeCentresEveryWrappedLine) {
    const std::string_view sentence =
        "Zelvane is trying again by itself. If this takes a while, your normal internet carries on.";
    for (const bool centred : {false, true}) {
        SCOPED_TRACE(centred ? "centred" : "left");
        // Rows run from 20 to 340 here, which wraps the sentence onto two lines and puts the
        // centre at x 180.
        UiHarness h(ImVec2(360, 200));
        h.record_shapes(true);
        h.show([&](Ui& ui, const Palette& p) {
            if (centred) ui.push_centred();
            draw_heading(ui, "sentence", sentence, proportional(12), p.text_muted);
            if (centred) ui.pop_centred();
        });
        h.frame();
        std::vector<const Shape*> lines;
        for (const Shape& s : h.shapes()) {
            if (s.kind == ShapeKind::text) lines.push_back(&s);
        }
        const AccessNode* node = h.node(sentence);
        ASSERT_NE(node, nullptr);
        if (!centred) {
            ASSERT_EQ(lines.size(), 1u) << "one wrapped block";
            EXPECT_EQ(lines[0]->rect.min.x, 20);
            continue;
        }
        ASSERT_EQ(lines.size(), 2u) << "one shape a line";
        // Different widths matter: with equal lines, centring the block as a whole would pass the
        // same check.
        EXPECT_NE(lines[0]->rect.width(), lines[1]->rect.width());
        std::string joined;
        for (const Shape* line : lines) {
            EXPECT_FLOAT_EQ(line->rect.centre().x, 180) << line->text;
            // Puts one space back at each break, so the result equals the sentence only if
            // wrapping lost nothing else.
            joined += (joined.empty() ? "" : " ") + line->text;
        }
        EXPECT_EQ(joined, sentence) << "the breaks lose only the blank";
        EXPECT_EQ(lines[1]->rect.min.y - lines[0]->rect.min.y, 12);
        // Two lines of 12 points each; the node covers the whole text, not one line.
        EXPECT_EQ(node->rect.height(), 24);
    }
}

// Label and value are joined into one name, so a screen reader reads a row as a single item.
TEST(DetailCard, RowsNamedByLabelAndValue) {
    UiHarness h;
    h.record_shapes(true);
    const DetailRow rows[] = {{"Tell them this name", "office-pc"}, {"Server", "vpn.example.net"}};
    h.show([&](Ui& ui, const Palette& p) { draw_detail_card(ui, p, "details", rows); });
    h.frame();
    const AccessNode* first = h.node("Tell them this name: office-pc");
    const AccessNode* second = h.node("Server: vpn.example.net");
    // Stops the test before either pointer is read if a row is missing.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(second->rect.min.y - first->rect.max.y, 10);
    EXPECT_EQ(first->rect.min.x, 20 + 16) << "inner margin";
    const auto card = std::find_if(h.shapes().begin(), h.shapes().end(), [](const Shape& s) { return s.kind == ShapeKind::rect_fill; });
    ASSERT_NE(card, h.shapes().end());
    EXPECT_EQ(card->radius, 16);
    EXPECT_EQ(card->colour, LIGHT_PALETTE.card);
    // Margin, row, gap, row, margin: 78 points in all, with the gap between the rows but not after
    // the last one.
    EXPECT_EQ(card->rect.height(), 16 + 18 + 10 + 18 + 16);
}

}  // namespace
}  // namespace zelv

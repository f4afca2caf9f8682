// One connection card: what it shows in each state, and its tier picker.
#include <gtest/gtest.h>

#include <set>

#include "app/rate_text.h"
#include "screen_fixture.h"
#include "ui/link_kind.h"
#include "ui/print.h"
#include "ui/screens/link_card.h"

namespace zelv {
namespace {

using testing::make_link;
using testing::ScreenApp;
using testing::UiHarness;

// The card's inner area at the harness width: 440 wide, less 16 of margin each side.
constexpr float INNER_LEFT = 36;
// The inner area runs from 36 to 444, so it is 408 wide, and four equal tiers make each segment
// 102.
constexpr float SEGMENT = 408.0f / 4;

// Installs a page that draws one card per link with 12 of space between neighbours, then runs the
// first frame. The lambda holds the app by reference and reads the links again in each frame, so a
// test changes app.status and calls h.frame() to see the result. Shape recording, the palette and
// the animation setting must be chosen before this call if they are to apply to the first frame.
void show_cards(UiHarness& h, App& app) {
    h.show([&app](Ui& ui, const Palette& p) {
        const std::vector<Link>& links = app.status.links;
        for (std::size_t i = 0; i < links.size(); ++i) {
            if (i > 0) ui.space(12);
            draw_link_card(app, p, ui, links[i], twins_before(links, i));
        }
    });
    h.frame();
}

// The highlight's left edge in the last frame, one per card.
std::vector<float> highlights(const UiHarness& h, const Palette& p) {
    // Only floats leave this function, so a result can still be compared after later frames have
    // replaced the recorded shapes. The cards are drawn in link order, which makes index 0 the
    // first card's highlight.
    std::vector<float> left;
    for (const Shape* s : testing::shapes_where(h.shapes(), [&](const Shape& s) {
             // The radius and the raised colour together pick out the highlight. The palette
             // passed in must be the one the harness draws with, or nothing matches and the list
             // comes back empty.
             return s.kind == ShapeKind::rect_fill && s.radius == 8 && s.colour == p.raised;
         })) {
        left.push_back(s->rect.min.x);
    }
    return left;
}

// Position counts segments from the left: 0 Always, 1 Extra, 2 Backup, 3 Off. The highlight sits 3
// inside its segment, so position 0 gives 39, position 2 gives 36 + 204 + 3 = 243 and position 3
// gives 345. Fractions are allowed and stand for a highlight in mid-slide.
float highlight_at(float position) { return INNER_LEFT + position * SEGMENT + 3; }

// Compares the drawn text with the accessible nodes of the same frame. No frame runs after
// show_cards, so the pointers into both records stay usable to the end.
TEST(LinkCard, TitleStateAndNumbersWhileUp) {
    ScreenApp s;
    // The last two arguments are has_route and then up, in that order. Swapping them still
    // compiles but tests another state.
    Link link = make_link("en5", LinkKind::ethernet, Tier::primary, true, true);
    link.label = "USB Ethernet";
    // The rate is in bits per second and is shown in millions with one decimal, so this reads 42.7
    // Mbit/s. The delay below it is rounded to whole milliseconds, 23.6 becoming 24.
    link.down_bps = 42'700'000;
    link.rtt_ms = 23.6;
    s.app.status.links = {link};
    UiHarness h;
    h.record_shapes(true);
    show_cards(h, s.app);
    const Shape* title = testing::text_shape(h.shapes(), "USB Ethernet");
    ASSERT_NE(title, nullptr);
    // The 54 is the 42 wide tile plus a gap of 12, so the title starts at 90.
    EXPECT_EQ(title->rect.min.x, INNER_LEFT + 54);
    EXPECT_FLOAT_EQ(title->rect.centre().y, 36 + 12);
    const Shape* line = testing::text_shape(h.shapes(), "en5  \u00b7  Active");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->colour, LIGHT_PALETTE.good);
    EXPECT_FLOAT_EQ(line->rect.centre().y, 36 + 31);

    const AccessNode* state = h.node("USB Ethernet Active");
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->tooltip, "Carrying traffic now.");
    // The accessible area reaches 2 beyond the drawn text on each side. The speed node's right
    // edge is therefore 446 although its text ends at 444.
    EXPECT_EQ(state->rect, line->rect.expanded(2));
    const AccessNode* rate = h.node("USB Ethernet speed 42.7 Mbit/s");
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->tooltip, "Download speed over this connection right now.");
    EXPECT_FLOAT_EQ(rate->rect.max.x, 444 + 2) << "right-aligned at the inner edge";
    const AccessNode* delay = h.node("USB Ethernet delay 24 ms");
    ASSERT_NE(delay, nullptr);
    EXPECT_EQ(delay->tooltip, "How long a packet takes to reach the server and back.");
    EXPECT_EQ(testing::text_shape(h.shapes(), "24 ms")->colour, LIGHT_PALETTE.pending);
}

// Draws the same long texts twice, once on a card with numbers at the right and once on a card
// without them, so the two cut points can be compared.
TEST(LinkCard, ALongTitleAndNameAreCutShortOfTheNumbers) {
    ScreenApp s;
    const std::string label = "Intel(R) Wi-Fi 6E AX211 160MHz Wireless Network Adapter";
    const std::string name = "Local Area Connection* 12 of the docking station in the meeting room";
    Link up = make_link(name, LinkKind::wifi, Tier::primary, true, true);
    up.label = label;
    up.down_bps = 942'700'000;
    up.rtt_ms = 123;
    // The second link copies the label, rate and delay and differs only in its name and in not
    // being up. Any difference in room for the title therefore comes from the numbers being
    // absent.
    Link down = up;
    down.name = name + " (2)";
    down.up = false;
    s.app.status.links = {up, down};
    UiHarness h;
    h.record_shapes(true);
    show_cards(h, s.app);
    const auto texts = testing::shapes_where(h.shapes(), [](const Shape& sh) { return sh.kind == ShapeKind::text; });
    // Finds texts by how they begin, because the end of a cut text depends on the font's widths.
    // Results keep the drawing order, so index 0 is the card that is up and index 1 the one that
    // is not.
    const auto drawn = [&](std::string_view start) {
        std::vector<const Shape*> found;
        for (const Shape* t : texts) {
            if (t->text.starts_with(start)) found.push_back(t);
        }
        return found;
    };
    const auto titles = drawn("Intel(R)");
    const auto lines = drawn("Local Area");
    ASSERT_EQ(titles.size(), 2u);
    ASSERT_EQ(lines.size(), 2u);
    // The expected number comes from format_rate itself, so this test checks only the layout and
    // does not depend on how a rate is rounded.
    const Shape* number = testing::text_shape(h.shapes(), format_rate(up.down_bps).number);
    const Shape* delay = testing::text_shape(h.shapes(), "123 ms");
    ASSERT_NE(number, nullptr);
    ASSERT_NE(delay, nullptr);
    EXPECT_TRUE(titles[0]->text.ends_with("\u2026"));
    // At least 8 must stay free between the cut title and the rate, and the same holds below
    // between the second line and the delay.
    EXPECT_LE(titles[0]->rect.max.x, number->rect.min.x - 8);
    // Only the name is shortened. The ellipsis comes before the separator, so the state can be
    // read however long the name is.
    EXPECT_TRUE(lines[0]->text.ends_with("\u2026  \u00b7  Active")) << lines[0]->text << ": the state word stays whole";
    EXPECT_LE(lines[0]->rect.max.x, delay->rect.min.x - 8);
    // Without numbers the text may run to the card's edge.
    EXPECT_GT(titles[1]->rect.max.x, titles[0]->rect.max.x);
    EXPECT_LE(titles[1]->rect.max.x, 444);
    EXPECT_LE(lines[1]->rect.max.x, 444);
    EXPECT_NE(h.node(label + " Active"), nullptr) << "the accessible name keeps the whole title";
}

// Gives the link a rate and a history that could both be shown, so their absence can only come
// from the link not being up.
TEST(LinkCard, NoNumbersOrHistoryWhileNotUp) {
    ScreenApp s;
    Link link = make_link("en0", LinkKind::wifi, Tier::backup, true, false);
    link.down_bps = 5e6;
    s.app.status.links = {link};
    // History is stored by link name, apart from the status. Two samples are pushed because a
    // single one could not form a line, and the check for no mesh would then prove little.
    s.app.link_history["en0"].down_history.push(1e6);
    s.app.link_history["en0"].down_history.push(2e6);
    UiHarness h;
    h.record_shapes(true);
    show_cards(h, s.app);
    EXPECT_NE(h.node("Wi-Fi Standing by"), nullptr) << "the kind's name is the title without a label";
    EXPECT_EQ(h.node("Wi-Fi speed 5.0 Mbit/s"), nullptr);
    // The link's delay was never set, and a card that is not up must not show that as a measured 0
    // ms.
    EXPECT_FALSE(testing::drew_text(h.shapes(), "0 ms"));
    EXPECT_TRUE(testing::shapes_where(h.shapes(), [](const Shape& sh) { return sh.kind == ShapeKind::mesh; }).empty());
    // Header 42, space 12, picker 32.
    const AccessNode* always = h.node("Always");
    ASSERT_NE(always, nullptr);
    // The picker starts at 90, the same height at which the history row starts on a card that is
    // up. The row leaves no gap when it is absent.
    EXPECT_EQ(always->rect.min.y, 36 + 42 + 12);
}

// Either flag alone is enough for the tint, and only a link with neither gets the sunken tile.
// Each combination runs in both palettes with its own app and harness, so no state carries over
// between cases.
TEST(LinkCard, TheTileIsTintedWhileUpOrRouted) {
    struct Case {
        bool up;
        bool has_route;
        bool tinted;
    };
    const Case cases[] = {{true, true, true}, {false, true, true}, {true, false, true}, {false, false, false}};
    for (const Palette& p : {LIGHT_PALETTE, DARK_PALETTE}) {
        for (const Case& c : cases) {
            ScreenApp s;
            // The table lists up before has_route while make_link takes has_route first, so the
            // two are passed here in the opposite order.
            s.app.status.links = {make_link("wwan0", LinkKind::cellular, Tier::primary, c.has_route, c.up)};
            UiHarness h;
            h.set_palette(p);
            h.record_shapes(true);
            show_cards(h, s.app);
            const Rect tile = Rect::from_size(ImVec2(INNER_LEFT, 36), ImVec2(42, 42));
            const auto fills = testing::shapes_where(h.shapes(), [&](const Shape& sh) {
                // The exact rectangle singles out the tile among the other fills. The size check
                // below then also proves that the tile is painted once.
                return sh.kind == ShapeKind::rect_fill && sh.rect == tile;
            });
            ASSERT_EQ(fills.size(), 1u);
            const Colour kind = kind_colour(LinkKind::cellular, p);
            EXPECT_EQ(fills[0]->colour, c.tinted ? scaled(kind, 0.14f) : p.sunken);
            // The icon's bars are drawn in the kind colour or faint.
            const Colour icon = c.tinted ? kind : p.text_faint;
            const auto bars = testing::shapes_where(h.shapes(), [&](const Shape& sh) {
                return sh.kind == ShapeKind::rect_fill && sh.radius == 1 && sh.colour == icon;
            });
            EXPECT_EQ(bars.size(), 4u);
        }
    }
}

// Checks the scales of the two graphs by working out where known samples must land in the 44 high
// row, which spans 90 to 134.
TEST(LinkCard, HistoryGraphAndDelayLine) {
    ScreenApp s;
    s.app.status.links = {make_link("en0", LinkKind::wifi, Tier::primary, true, true)};
    // The reference is valid only until link_history is cleared further down, so nothing may go
    // through it after that.
    LinkHistory& history = s.app.link_history["en0"];
    for (const double v : {2e5, 4e5}) history.down_history.push(v);  // below the 1 Mbit/s full scale
    for (const double v : {10.0, 40.0}) history.rtt_history.push(v);
    UiHarness h;
    h.record_shapes(true);
    show_cards(h, s.app);
    const float top = 36 + 42 + 12;
    const float bottom = top + 44;
    const auto lines = testing::shapes_where(h.shapes(), [](const Shape& sh) { return sh.kind == ShapeKind::polyline; });
    ASSERT_GE(lines.size(), 2u);
    const Shape* down = nullptr;
    const Shape* rtt = nullptr;
    // The Wi-Fi icon is made of polylines as well, so colour and width together decide which line
    // is the download graph and which the delay.
    for (const Shape* l : lines) {
        if (l->colour == LIGHT_PALETTE.accent && l->width == 1.6f) down = l;
        if (l->colour == scaled(LIGHT_PALETTE.pending, 0.75f) && l->width == 1.1f) rtt = l;
    }
    ASSERT_NE(down, nullptr) << "the download graph in the Wi-Fi colour";
    ASSERT_NE(rtt, nullptr) << "the delay line over it";
    // The scale never falls below 1 Mbit/s and has a tenth of headroom, so the top of the row
    // means 1.1 Mbit/s. The 400 kbit/s sample rises 44 * 0.4 / 1.1 = 16 and lands at 118. Without
    // the floor, a nearly idle link would fill the row.
    EXPECT_FLOAT_EQ(down->points[1].y, bottom - 44 * 4e5f / 1.1e6f);
    // The delay is scaled to its own peak with 30 percent of headroom: 40 ms against a top of 52
    // rises about 33.8, and 10 ms about 8.5.
    EXPECT_FLOAT_EQ(rtt->points[1].y, bottom - 44 * 40 / (1.3f * 40));
    EXPECT_FLOAT_EQ(rtt->points[0].y, bottom - 44 * 10 / (1.3f * 40));
    // The latest sample sits on the inner right edge.
    EXPECT_FLOAT_EQ(rtt->points[1].x, 444);
    EXPECT_FALSE(rtt->closed);

    // A name with no history keeps only the rule at the row's foot.
    s.app.link_history.clear();
    h.frame();
    EXPECT_TRUE(testing::shapes_where(h.shapes(), [](const Shape& sh) {
                    return sh.kind == ShapeKind::mesh || (sh.kind == ShapeKind::polyline && sh.width != 1.9f);
                }).empty())
        << "nothing but the Wi-Fi icon's arcs";
    const auto rules = testing::shapes_where(h.shapes(), [&](const Shape& sh) {
        return sh.kind == ShapeKind::line && sh.colour == LIGHT_PALETTE.border && sh.points.size() == 2 &&
               sh.points[0].x == INNER_LEFT && sh.points[1].x == 444;
    });
    ASSERT_EQ(rules.size(), 1u);
    // The rule is centred half a point above the row's foot, at 133.5, so a one point stroke stays
    // inside the row.
    EXPECT_FLOAT_EQ(rules[0]->points[0].y, bottom - 0.5f);
}

// The picker only asks for a tier. Nothing in this test changes the status, so the link stays on
// Extra from start to finish.
TEST(LinkCard, ATierClickSendsOneSetTierAndTheCurrentOneNothing) {
    for (const Palette& p : {LIGHT_PALETTE, DARK_PALETTE}) {
        ScreenApp s;
        s.app.status.links = {make_link("en7", LinkKind::cellular, Tier::secondary, true, false)};
        UiHarness h;
        h.set_palette(p);
        show_cards(h, s.app);
        const AccessNode* extra = h.node("Extra");
        ASSERT_NE(extra, nullptr);
        // The node is read before the first click, because a click draws new frames and replaces
        // the nodes.
        EXPECT_TRUE(extra->selected);
        EXPECT_EQ(extra->tooltip, "Zelvane adds this one when the others are full.");
        EXPECT_FALSE(h.node("Backup")->selected);
        ASSERT_TRUE(h.click("Extra"));
        EXPECT_TRUE(s.backend->sent.empty()) << "the current tier";
        ASSERT_TRUE(h.click("Off"));
        ASSERT_EQ(s.backend->sent.size(), 1u);
        EXPECT_EQ(s.backend->sent[0], ServiceCommand(command::SetTier{"en7", Tier::off}));
        // Space on the focused segment presses it too, once.
        h.press(ImGuiKey_Space);
        ASSERT_EQ(s.backend->sent.size(), 2u);
        // The second command is expected because the status still says Extra. Off is not yet the
        // current tier, so pressing it again is a fresh request.
        EXPECT_EQ(s.backend->sent[1], ServiceCommand(command::SetTier{"en7", Tier::off}));
    }
}

// Follows one highlight through the click, the wait, the new status, the slide and the rest
// position. The frame counts matter, since each frame advances the clock by 1/60 s.
TEST(LinkCard, TheHighlightMovesOnlyWithANewStatusThenSlides) {
    for (const Palette& p : {LIGHT_PALETTE, DARK_PALETTE}) {
        ScreenApp s;
        s.app.status.links = {make_link("en0", LinkKind::wifi, Tier::primary, true, true)};
        UiHarness h;
        h.set_palette(p);
        h.record_shapes(true);
        show_cards(h, s.app);
        EXPECT_EQ(highlights(h, p), std::vector<float>{highlight_at(0)});
        ASSERT_TRUE(h.click("Backup"));
        h.move_to(ImVec2(470, 630));  // away, so that no tooltip asks for frames
        // Ten frames last about 0.167 s, longer than a whole slide of 0.14 s, so a move begun by
        // the click itself would have shown by now.
        h.frames(10);
        EXPECT_EQ(highlights(h, p), std::vector<float>{highlight_at(0)}) << "no move before the service says so";

        s.app.status.links[0].tier = Tier::backup;  // the next status
        h.frame();
        EXPECT_EQ(highlights(h, p), std::vector<float>{highlight_at(0)}) << "the slide starts here";
        h.frames(4);  // 4/60 s of 0.14 s
        // The slide is linear over two segments: 0.0667 / 0.14 is 0.476 of the way, so the
        // position is 0.952 and the left edge about 136.1.
        const float expected = 2 * static_cast<float>(4.0 / 60 / 0.14);
        ASSERT_EQ(highlights(h, p).size(), 1u);
        EXPECT_NEAR(highlights(h, p)[0], highlight_at(expected), 0.01);
        EXPECT_EQ(h.ui().next_frame_in(), ANIMATION_FRAME) << "frames keep coming while it slides";
        // Nine frames since the start make 0.15 s, so the highlight must rest exactly on its
        // segment, with no overshoot.
        h.frames(5);  // past 0.14 s
        EXPECT_EQ(highlights(h, p), std::vector<float>{highlight_at(2)});
        // The outline is required only in the light palette, and the dark one passes at the first
        // operand.
        EXPECT_TRUE(p.is_dark || !testing::shapes_where(h.shapes(), [&](const Shape& sh) {
                                      return sh.kind == ShapeKind::rect_stroke && sh.radius == 8 &&
                                             sh.colour == p.border && sh.rect.min.x == highlight_at(2);
                                  }).empty())
            << "the light palette outlines the highlight";
    }
}

// The very first frame after the change must show the final place, 345, with no frame in between.
TEST(LinkCard, WithAnimationsOffTheHighlightJumps) {
    ScreenApp s;
    s.app.status.links = {make_link("en0", LinkKind::wifi, Tier::primary, true, true)};
    UiHarness h;
    h.set_animate(false);
    h.record_shapes(true);
    show_cards(h, s.app);
    s.app.status.links[0].tier = Tier::off;
    h.frame();
    EXPECT_EQ(highlights(h, LIGHT_PALETTE), std::vector<float>{highlight_at(3)});
}

// A card seen for the first time has no earlier place to slide from. Its highlight must be at
// Backup in its first frame, not on the way there from Always, and the older card must not move.
TEST(LinkCard, ANewCardStartsAtItsTier) {
    ScreenApp s;
    s.app.status.links = {make_link("en0", LinkKind::wifi, Tier::primary, true, false)};
    UiHarness h;
    h.record_shapes(true);
    show_cards(h, s.app);
    s.app.status.links.push_back(make_link("en9", LinkKind::ethernet, Tier::backup, true, false));
    h.frame();
    EXPECT_EQ(highlights(h, LIGHT_PALETTE), (std::vector<float>{highlight_at(0), highlight_at(2)}));
}

// Two links may report the same name, so the name alone cannot identify a card's widgets, its
// animation or its focus.
TEST(LinkCard, TwoLinksOfOneNameKeepApart) {
    ScreenApp s;
    s.app.status.links = {make_link("en0", LinkKind::wifi, Tier::primary, true, false),
                          make_link("en0", LinkKind::ethernet, Tier::off, true, false)};
    UiHarness h;
    h.record_shapes(true);
    show_cards(h, s.app);
    std::set<WidgetId> ids;
    // Inserting an id a second time returns false, so a clash is reported together with the node's
    // name.
    for (const AccessNode& n : h.access().nodes()) EXPECT_TRUE(ids.insert(n.id).second) << n.name;
    // Waits longer than a slide. If both cards shared one stored position, they would pull it
    // between Always and Off, and the two values below would not hold.
    h.frames(10);
    EXPECT_EQ(highlights(h, LIGHT_PALETTE), (std::vector<float>{highlight_at(0), highlight_at(3)}))
        << "each keeps its own highlight";
    const auto backups = testing::nodes_named(h, "Backup");
    ASSERT_EQ(backups.size(), 2u);
    h.click_at(backups[1]->rect.centre());
    ASSERT_EQ(s.backend->sent.size(), 1u);
    // The command carries only the name, so it reads the same whichever of the two cards was
    // clicked.
    EXPECT_EQ(s.backend->sent[0], ServiceCommand(command::SetTier{"en0", Tier::backup}));
    // Keyboard focus stays on the second card's segment.
    h.tab();
    // One step forward and one back must return to the same segment. Ids are compared because both
    // cards have a node called Backup.
    h.tab(true);
    ASSERT_NE(h.focused_node(), nullptr);
    EXPECT_EQ(h.focused_node()->id, testing::nodes_named(h, "Backup")[1]->id);
}

}  // namespace
}  // namespace zelv

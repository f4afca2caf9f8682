// The main view: the modes, the tips, the connections section, the server and keyboard order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "screen_fixture.h"
#include "support/test_paths.h"
#include "ui/print.h"
#include "ui/screens/main_view.h"

namespace zelv {
namespace {

using testing::make_link;
using testing::ScreenApp;
using testing::UiHarness;

// Sets up an app, draws the whole main view and reads back the accessible nodes, the recorded
// shapes and the commands the backend was sent. A sent command does not change the status here, so
// a test plays the service's part by writing to app.status and drawing another frame. Clicks and
// key presses draw frames too, so rectangles needed afterwards are copied first. The page is 1800
// tall, and the tests reach rows at its foot without any scrolling step.
const ImVec2 TALL_PAGE(480, 1800);

// The lambda keeps a reference to the app, so the app must outlive every frame of the harness.
// Each test declares its ScreenApp before the harness for that reason. Shape recording has to be
// switched on before this call, since the first frame is drawn here.
void show_main_view(UiHarness& h, App& app) {
    h.show([&app](Ui& ui, const Palette& p) { draw_main_view(app, p, ui); });
    h.frame();
}

// The outline of the selected mode card: 1.5 points in the accent.
std::vector<const Shape*> selected_outlines(const UiHarness& h, const Palette& p) {
    return testing::shapes_where(h.shapes(), [&](const Shape& s) {
        return s.kind == ShapeKind::rect_stroke && s.width == 1.5f && s.colour == p.accent && s.radius == 10;
    });
}

// Separates what a click requests from what the view shows: the command goes out at once, while
// the outline and the selected flag wait for status.mode.
TEST(MainView, AModeClickSendsOneSetModeAndTheOutlineFollowsTheService) {
    for (const Palette& p : {LIGHT_PALETTE, DARK_PALETTE}) {
        ScreenApp s;
        s.app.status.mode = Mode::streaming;
        UiHarness h(TALL_PAGE);
        h.set_palette(p);
        h.record_shapes(true);
        show_main_view(h, s.app);
        const AccessNode* stillfold = h.node("Stillfold");
        ASSERT_NE(stillfold, nullptr);
        EXPECT_TRUE(stillfold->selected);
        EXPECT_EQ(stillfold->role, Role::choice);
        EXPECT_EQ(stillfold->rect.height(), 72);
        EXPECT_EQ(stillfold->rect.width(), 215);  // (440 - 10) / 2
        // Copied by value, because the clicks below draw new frames and the outline is compared
        // with this place after them.
        const Rect stillfold_rect = stillfold->rect;
        const AccessNode* speed = h.node("Downloads only");
        ASSERT_NE(speed, nullptr);
        EXPECT_FALSE(speed->selected);
        EXPECT_EQ(speed->rect.min.x, stillfold_rect.max.x + 10);
        // The four cards form two rows of two with a gap of 10 both ways, so this one opens the
        // second row.
        EXPECT_EQ(h.node("Never drop")->rect.min.y, stillfold_rect.max.y + 10);
        EXPECT_EQ(speed->tooltip,
                  "Uses every connection together, with Rushfold keeping downloads fast. Calls get no special care, "
                  "so choose Stillfold unless you have a reason.");

        ASSERT_TRUE(h.click("Stillfold"));
        EXPECT_TRUE(s.backend->sent.empty()) << "the selected mode sends nothing";
        ASSERT_TRUE(h.click("One at a time"));
        ASSERT_EQ(s.backend->sent.size(), 1u);
        EXPECT_EQ(s.backend->sent[0], ServiceCommand(command::SetMode{Mode::failover}));
        auto outlines = selected_outlines(h, p);
        // Exactly one outline at a time. Two would mean that the view had marked the requested
        // mode beside the current one.
        ASSERT_EQ(outlines.size(), 1u);
        EXPECT_EQ(outlines[0]->rect, stillfold_rect) << "until the service confirms";

        // Stands in for the service's confirmation. The next frame must move both the outline and
        // the selected flag.
        s.app.status.mode = Mode::failover;
        h.frame();
        outlines = selected_outlines(h, p);
        ASSERT_EQ(outlines.size(), 1u);
        EXPECT_EQ(outlines[0]->rect, h.node("One at a time")->rect);
        EXPECT_TRUE(h.node("One at a time")->selected);
        EXPECT_FALSE(h.node("Stillfold")->selected);
    }
}

TEST(MainView, ModeCardsFillOnHoverAndRingOnFocus) {
    ScreenApp s;
    UiHarness h(TALL_PAGE);
    h.record_shapes(true);
    show_main_view(h, s.app);
    const Rect never = h.node("Never drop")->rect;
    // Returns the colour of the first fill with exactly this rectangle, or a default Colour when
    // there is none. A card that is not painted therefore fails the comparison instead of reading
    // past an empty list.
    const auto fill_of = [&](Rect r) {
        const auto fills = testing::shapes_where(h.shapes(), [&](const Shape& sh) {
            return sh.kind == ShapeKind::rect_fill && sh.rect == r;
        });
        return fills.empty() ? Colour{} : fills[0]->colour;
    };
    EXPECT_EQ(fill_of(never), LIGHT_PALETTE.card);
    // The status is left as ScreenApp sets it, which selects Stillfold. A selected card is the
    // plain card colour with 12 percent of the accent mixed in.
    EXPECT_EQ(fill_of(h.node("Stillfold")->rect), mix_colour(LIGHT_PALETTE.card, LIGHT_PALETTE.accent, 0.88f, 0.12f));
    ASSERT_TRUE(h.hover("Never drop"));
    EXPECT_EQ(fill_of(never), LIGHT_PALETTE.sunken);
    ASSERT_TRUE(h.tab_to("Never drop"));
    const auto rings = testing::shapes_where(h.shapes(), [&](const Shape& sh) {
        // The ring uses the card's own rectangle and is stroked outside it, so focus neither
        // covers the content nor changes the layout.
        return sh.kind == ShapeKind::rect_stroke && sh.rect == never && sh.width == 2 && sh.align == StrokeAlign::outside;
    });
    EXPECT_EQ(rings.size(), 1u);
}

// The tips must go away for this run whether or not the file can be written. A failed write may
// only mean that no file is left behind.
TEST(MainView, GotItHidesTheTipsAndLeavesTheHintsFile) {
    testing::TempDir dir;
    // Puts a regular file where the third case needs a folder, so creating anything beneath it
    // fails on any platform. The temporary stream closes at the end of the statement, before the
    // path is used.
    std::ofstream(dir.path() / "a-file") << "x";
    struct Case {
        const char* why;
        std::optional<std::filesystem::path> hints;
        bool file_made;
    };
    const Case cases[] = {
        {"missing folders are made", dir.path() / "Roaming" / "Zelvane" / "hints-seen", true},
        {"no data folder", std::nullopt, false},
        {"the file cannot be made", dir.path() / "a-file" / "hints-seen", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ScreenApp s;
        s.app.hints_seen = false;
        s.app.hints_file = c.hints;
        UiHarness h(TALL_PAGE);
        show_main_view(h, s.app);
        ASSERT_NE(h.node("You are all set. A few things to know."), nullptr);
        // Kept as a number, since the node belongs to a frame that the click replaces.
        const float dashboard_top = h.node("Not connected")->rect.min.y;
        ASSERT_TRUE(h.click("Got it"));
        EXPECT_TRUE(s.app.hints_seen);
        // One more frame lays the page out with hints_seen already true, so the checks below do
        // not depend on the frame that handled the click.
        h.frame();
        EXPECT_EQ(h.node("You are all set. A few things to know."), nullptr);
        EXPECT_EQ(h.node("Got it"), nullptr);
        EXPECT_LT(h.node("Not connected")->rect.min.y, dashboard_top) << "the dashboard moves up";
        if (c.hints) {
            EXPECT_EQ(std::filesystem::is_regular_file(*c.hints), c.file_made);
        }
    }
}

// Starts without links to see the empty text, then adds three to the same app, as a later status
// would.
TEST(MainView, TheConnectionsSection) {
    ScreenApp s;
    UiHarness h(TALL_PAGE);
    h.record_shapes(true);
    show_main_view(h, s.app);
    EXPECT_NE(h.node("Your connections"), nullptr);
    EXPECT_NE(h.node("No connections found yet"), nullptr);
    // Looks through the text of every shape, not for one exact note, so that "0 of 0 in use" would
    // be caught as well.
    for (const Shape& sh : h.shapes()) {
        EXPECT_EQ(sh.text.find("in use"), std::string::npos) << "no note without links";
    }

    // One link for each state: en0 is up, en5 has no route and en7 has a route but is not up. Only
    // en0 counts as in use, which gives 1 of 3.
    s.app.status.links = {make_link("en0", LinkKind::wifi, Tier::primary, true, true),
                          make_link("en5", LinkKind::ethernet, Tier::primary, false, false),
                          make_link("en7", LinkKind::cellular, Tier::backup, true, false)};
    h.frame();
    EXPECT_EQ(h.node("No connections found yet"), nullptr);
    const Shape* note = testing::text_shape(h.shapes(), "1 of 3 in use");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->colour, LIGHT_PALETTE.text_muted);
    // The note ends at the cards' right edge, 20 in from the 480 wide page.
    EXPECT_EQ(note->rect.max.x, 460);
    // The cards in the service's order, 12 apart.
    const AccessNode* first = h.node("Wi-Fi Active");
    const AccessNode* second = h.node("Ethernet No internet");
    const AccessNode* third = h.node("Cellular Standing by");
    ASSERT_TRUE(first && second && third);
    EXPECT_LT(first->rect.min.y, second->rect.min.y);
    EXPECT_LT(second->rect.min.y, third->rect.min.y);
}

TEST(MainView, TheServerCard) {
    ScreenApp s;
    UiHarness h(TALL_PAGE);
    h.record_shapes(true);
    show_main_view(h, s.app);
    const AccessNode* server = h.node("No server set");
    ASSERT_NE(server, nullptr);
    EXPECT_TRUE(server->focusable);
    EXPECT_EQ(server->tooltip, "The server that receives the braid and sends your traffic on.");
    // The row is 36 high and its accessible area reaches 2 beyond it above and below.
    EXPECT_EQ(server->rect.height(), 36 + 4);
    EXPECT_TRUE(testing::drew_text(h.shapes(), "Your server"));

    s.app.status.server = "vpn.example.net:7400";
    s.app.status.site = "office-pc";
    h.frame();
    EXPECT_NE(h.node("vpn.example.net:7400"), nullptr);
    EXPECT_TRUE(testing::drew_text(h.shapes(), "Known there as office-pc"));

    // A long address and site stay inside the card, cut; the accessible name keeps the address.
    const std::string address = "braid-gateway-0042.eu-central.customers.zelvane-partner-network.example.net:7400";
    s.app.status.server = address;
    s.app.status.site = "the-workstation-under-the-stairs-in-the-second-office-of-the-north-wing.example.org";
    h.frame();
    ASSERT_NE(h.node(address), nullptr);
    // Takes off the 2 by which the accessible area exceeds the content, leaving the edge that
    // drawn text may not cross.
    const float card_right = h.node(address)->rect.max.x - 2;
    int cut = 0;
    for (const Shape* t : testing::shapes_where(h.shapes(), [](const Shape& sh) { return sh.kind == ShapeKind::text; })) {
        if (!t->text.ends_with("\u2026")) continue;
        ++cut;
        EXPECT_LE(t->rect.max.x, card_right) << t->text;
    }
    // Exactly two texts are cut, the address and the line with the site. A count of 0 would mean
    // that the long strings were not shortened and that the edge check above never ran.
    EXPECT_EQ(cut, 2);

    const AccessNode* repair = h.node("Pair with a different server");
    ASSERT_NE(repair, nullptr);
    EXPECT_EQ(repair->tooltip, "Uses a new invite. This server stays until the new one works.");
    ASSERT_TRUE(h.click("Pair with a different server"));
    // The click only sets the flag. The status keeps its server, in line with the tooltip's
    // promise.
    EXPECT_TRUE(s.app.repairing);
}

// An old problem must not stay on screen beside the confirmation, so one click does both: it
// clears the problem and moves to the Confirm stage.
TEST(MainView, TheRemoveRowHidesTheProblemAndOpensTheConfirmation) {
    ScreenApp s;
    s.app.problem = Problem{"failed", "Zelvane could not finish that.", "", ""};
    UiHarness h(TALL_PAGE);
    show_main_view(h, s.app);
    ASSERT_TRUE(h.click("Remove Zelvane"));
    EXPECT_FALSE(s.app.problem.has_value());
    EXPECT_EQ(s.app.remove_stage, RemoveStage::Confirm);
}

// Fills in enough state for the optional parts to appear, then compares the focusable nodes with a
// real walk by keyboard in both directions.
TEST(MainView, TabAndShiftTabWalkEveryFocusableInReadingOrder) {
    ScreenApp s;
    s.app.hints_seen = false;
    s.app.status.state = ConnState::connected;
    // 75 seconds are shown as whole minutes, hence "1 min" in the expected names below.
    s.app.status.uptime_s = 75;
    s.app.status.down_bps = 3e6;
    s.app.status.up_bps = 5e5;
    s.app.status.server = "vpn.example.net";
    Link wifi = make_link("en0", LinkKind::wifi, Tier::primary, true, true);
    wifi.down_bps = 3e6;
    wifi.rtt_ms = 19;
    // The second link is not up, so it adds a state and four tiers but no speed or delay, which
    // makes five stops against the seven of the first card.
    s.app.status.links = {wifi, make_link("en5", LinkKind::ethernet, Tier::off, true, false)};
    UiHarness h(TALL_PAGE);
    show_main_view(h, s.app);
    // The tier names occur twice, once per card, so the whole sequence is compared. Looking a stop
    // up by name could not tell the two cards apart.
    const std::vector<std::string> order{
        "Switch between light and dark", "Got it",
        "Connected for 1 min", "Download speed 3.0 Mbit/s", "Upload 500 kbit/s", "Disconnect",
        "Stillfold", "Downloads only", "Never drop", "One at a time",
        "Wi-Fi Active", "Wi-Fi speed 3.0 Mbit/s", "Wi-Fi delay 19 ms", "Always", "Extra", "Backup", "Off",
        "Ethernet Turned off", "Always", "Extra", "Backup", "Off",
        "vpn.example.net", "Pair with a different server", "Remove Zelvane"};
    EXPECT_EQ(testing::focus_order(h), order);
    std::vector<std::string> forward, backward;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Nothing has focus at first, so the first Tab lands on the first entry and the last pass
        // ends on the last one.
        h.tab();
        ASSERT_NE(h.focused_node(), nullptr);
        forward.push_back(h.focused_node()->name);
    }
    EXPECT_EQ(forward, order);
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Recorded before stepping back and inserted at the front, so the list comes out in
        // reading order. The final Shift+Tab then leaves from the first stop.
        backward.insert(backward.begin(), h.focused_node()->name);
        h.tab(true);
        ASSERT_NE(h.focused_node(), nullptr);
    }
    EXPECT_EQ(backward, order);
    EXPECT_EQ(h.focused_node()->name, order.back()) << "Shift+Tab from the first wraps to the last";
    EXPECT_TRUE(s.backend->sent.empty()) << "walking presses nothing";
}

}  // namespace
}  // namespace zelv

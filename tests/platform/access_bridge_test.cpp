// The meeting point of the GUI thread and the accessibility interfaces, without any system.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/access_bridge.h"

namespace zelv::platform {
namespace {

// The element is left enabled by default; a test that needs a busy button clears the flag itself.
AccessElement button(std::uint32_t id, std::string name, PointRect rect = {}) {
    AccessElement e;
    e.id = id;
    e.role = AccessRole::button;
    e.name = std::move(name);
    e.rect = rect;
    e.focusable = true;
    e.invokable = true;
    return e;
}

// Not invokable, so it can take a value but no press. A masked field stands for one whose text
// must not leave the window.
AccessElement field(std::uint32_t id, std::string name, std::optional<std::string> value, bool masked = false) {
    AccessElement e;
    e.id = id;
    e.role = AccessRole::edit;
    e.name = std::move(name);
    e.value = std::move(value);
    e.masked = masked;
    e.focusable = true;
    return e;
}

AccessTree tree_of(std::vector<AccessElement> elements, float scale = 1) { return AccessTree{scale, std::move(elements)}; }

// Takes and returns the element by value, so it can wrap a button right inside a list.
AccessElement focused(AccessElement e) {
    e.focused = true;
    return e;
}

// The second frame lists 3, 9, 3, 5. The earlier 3 gives way to the later one, which keeps its own
// later place, so the order served is 9, 3, 5 at positions 0, 1 and 2.
TEST(AccessBridge, ServesTheLatestTreeByIdAndPositionKeepingTheLastOfARepeatedId) {
    AccessBridge bridge;
    bridge.publish(tree_of({button(7, "Connect"), button(9, "Cancel")}));
    bridge.publish(tree_of({button(3, "Switch"), button(9, "Disconnect"), button(3, "Again"), button(5, "Remove")}, 1.5f));
    EXPECT_EQ(bridge.size(), 3u);
    EXPECT_EQ(bridge.scale(), 1.5f);
    EXPECT_FALSE(bridge.element(7)) << "an element of an older frame is gone";
    EXPECT_EQ(bridge.element(9)->name, "Disconnect");
    EXPECT_EQ(bridge.element(3)->name, "Again") << "the widget drawn last under a repeated id";
    EXPECT_EQ(bridge.element_at_position(0)->name, "Disconnect");
    EXPECT_EQ(bridge.element_at_position(2)->name, "Remove");
    EXPECT_FALSE(bridge.element_at_position(3));
    EXPECT_EQ(bridge.position_of(5), 2u);
    EXPECT_FALSE(bridge.position_of(7));
    // The second argument is a signed distance in positions: from 5 at position 2, -2 leads to 9
    // at position 0.
    EXPECT_EQ(bridge.sibling(9, 1), 3u);
    EXPECT_EQ(bridge.sibling(5, -2), 9u);
    EXPECT_FALSE(bridge.sibling(5, 1)) << "past the last";
    EXPECT_FALSE(bridge.sibling(9, -1)) << "before the first";
    EXPECT_FALSE(bridge.sibling(7, 1)) << "from an element that is gone";
}

// The steps run on one bridge and build on each other, so their order matters: what publish tells
// depends on the focus in the frame before.
TEST(AccessBridge, TellsOnlyWhenFocusLandsOnAnotherElement) {
    struct Step {
        std::vector<AccessElement> elements;
        // What publish returns, set when focus lands on a different element; the next field is
        // what focused() answers afterwards, even when nothing was told.
        std::optional<std::uint32_t> told;
        std::optional<std::uint32_t> focus;
        const char* why;
    };
    const std::vector<Step> steps = {
        {{button(1, "A"), button(2, "B")}, std::nullopt, std::nullopt, "nothing focused yet"},
        {{focused(button(1, "A")), button(2, "B")}, 1, 1, "focus arrives"},
        {{focused(button(1, "A")), button(2, "B")}, std::nullopt, 1, "the same element keeps it"},
        {{button(1, "A"), focused(button(2, "B"))}, 2, 2, "Tab moves it"},
        {{focused(button(1, "Renamed")), button(2, "B")}, 1, 1, "back again, whatever the name"},
        {{button(1, "A"), button(2, "B")}, std::nullopt, std::nullopt, "focus leaves every element"},
        {{focused(button(1, "A")), button(2, "B")}, 1, 1, "and comes back to the one it left"},
    };
    AccessBridge bridge;
    for (const Step& step : steps) {
        EXPECT_EQ(bridge.publish(tree_of(step.elements)), step.told) << step.why;
        EXPECT_EQ(bridge.focused(), step.focus) << step.why;
    }
}

// An unknown id is gone, an element of the wrong kind is unsupported, and one of the right kind
// that is switched off is disabled. Just the two requests that are queued wake the window.
TEST(AccessBridge, QueuesOnlyWhatAClickOrTypingCouldDoAndWakesTheWindowForIt) {
    AccessElement disabled = button(3, "Checking your code");
    disabled.enabled = false;
    AccessElement label;
    label.id = 4;
    label.name = "Server: example.net";
    AccessElement dimmed = field(8, "Pairing code", "AB12");
    dimmed.enabled = false;
    int wakes = 0;
    AccessBridge bridge([&] { ++wakes; });
    // The key's text slipped into the frame: it is still not served nor replaced.
    bridge.publish(tree_of({button(1, "Connect"), disabled, label, field(6, "Server", "example.net"),
                            field(7, "Key", "secret", true), dimmed}));
    EXPECT_FALSE(bridge.element(7)->value);
    using O = AccessBridge::Outcome;
    struct Case {
        O outcome;
        const char* why;
    };
    // The requests are made while this table is being filled, from top to bottom, so the press is
    // queued before the new value. The expected answers below must keep the same order.
    const Case cases[] = {
        {bridge.request_press(1), "a button"},
        {bridge.request_press(3), "a busy button takes no click"},
        {bridge.request_press(4), "a label cannot be pressed"},
        {bridge.request_press(99), "no such element"},
        {bridge.request_value(6, "other.example"), "a field that shows its text"},
        {bridge.request_value(7, "secret"), "the masked key field takes no value from outside"},
        {bridge.request_value(1, "text"), "a button has no value"},
        {bridge.request_value(8, "CD34"), "a dimmed field takes no typing"},
    };
    const O expected[] = {O::queued, O::disabled, O::unsupported, O::gone,
                          O::queued, O::unsupported, O::unsupported, O::disabled};
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].outcome, expected[i]) << cases[i].why;
    EXPECT_EQ(wakes, 2);
    using K = AccessRequest::Kind;
    // Requests come out in the order they were made, and a press carries an empty text.
    EXPECT_EQ(bridge.take_requests(),
              (std::vector<AccessRequest>{{K::press, 1, ""}, {K::set_value, 6, "other.example"}}));
    EXPECT_TRUE(bridge.take_requests().empty()) << "each request is taken once";
}

// Disconnecting also throws away the press queued just before it, so the window's last requests
// are lost by design of this check.
TEST(AccessBridge, AfterTheWindowIsGoneNothingIsServedOrQueued) {
    int wakes = 0;
    AccessBridge bridge([&] { ++wakes; });
    bridge.publish(tree_of({focused(button(1, "Connect"))}));
    EXPECT_EQ(bridge.request_press(1), AccessBridge::Outcome::queued);
    bridge.disconnect();
    EXPECT_FALSE(bridge.connected());
    EXPECT_TRUE(bridge.take_requests().empty());
    // Focus on a new element would normally be told; after the disconnect the frame is dropped and
    // nothing is.
    EXPECT_EQ(bridge.publish(tree_of({focused(button(2, "Late"))})), std::nullopt) << "a late frame is not served";
    EXPECT_EQ(bridge.size(), 0u);
    EXPECT_FALSE(bridge.focused());
    EXPECT_EQ(bridge.request_press(2), AccessBridge::Outcome::gone);
    EXPECT_EQ(wakes, 1);
}

// Rectangles are x, y, width and height. The icon covers 80 to 98 across and 10 to 28 down, so the
// point 85, 15 lies in both it and the card, and the one later in the tree wins. The left and top
// edges belong to a rectangle, the right and bottom ones do not.
TEST(AccessBridge, FindsTheTopmostElementUnderAPoint) {
    AccessBridge bridge;
    bridge.publish(tree_of({button(1, "Card", {0, 0, 100, 72}), button(2, "Info", {80, 10, 18, 18}),
                            button(3, "Next", {0, 72, 100, 20})}));
    struct Case {
        float x, y;
        std::optional<std::uint32_t> id;
        const char* why;
    };
    const Case cases[] = {
        {5, 5, 1, "inside the card only"},
        {85, 15, 2, "the icon drawn over the card wins"},
        {50, 72, 3, "a shared edge belongs to the lower element"},
        {100, 5, std::nullopt, "the right edge is outside"},
        {-1, 5, std::nullopt, "left of everything"},
    };
    for (const Case& c : cases) EXPECT_EQ(bridge.element_at_point(c.x, c.y), c.id) << c.why;
}

// Both edges are scaled and rounded, and the size is what lies between them. At 150 % the first
// box runs from 0.75 to 2.25, so from 1 to 2, one pixel wide. Rounding its width of 1.5 by itself
// would give 2 and overlap the neighbour that starts at 2.
TEST(ScreenPixels, ScaleAndOffsetPointsWithNeighboursStillTouching) {
    struct Case {
        PointRect points;
        float scale;
        PixelRect pixels;
        const char* why;
    };
    const Case cases[] = {
        {{10, 20, 30, 40}, 1, {110, 220, 30, 40}, "at 100 % only the origin moves it"},
        {{10, 20, 30, 40}, 2, {120, 240, 60, 80}, "at 200 % every measure doubles"},
        {{0.5f, 0, 1, 1}, 1.5f, {101, 200, 1, 2}, "at 150 % edges round on their own: 0.75 to 2.25 and 0 to 1.5"},
        {{1.5f, 0, 1, 1}, 1.5f, {102, 200, 2, 2}, "the next one starts where the last ended: 2.25 to 3.75"},
        {{-4, -4, 2, 2}, 1, {96, 196, 2, 2}, "above and left of the client area"},
    };
    // 100 and 200 are the client area's origin on the screen, added to each position but not to
    // the sizes.
    for (const Case& c : cases) EXPECT_EQ(to_screen_pixels(c.points, c.scale, 100, 200), c.pixels) << c.why;
}

// Screen readers ask from threads of their own while the GUI thread publishes every frame.
TEST(AccessBridge, ReadersOnOtherThreadsSeeWholeFrames) {
    AccessBridge bridge([] {});
    std::atomic<bool> stop = false;
    // Readers count bad sights here rather than checking on their own threads; the total is
    // checked once they have joined.
    std::atomic<int> torn = 0;
    std::vector<std::thread> readers;
    for (int r = 0; r < 3; ++r) {
        readers.emplace_back([&] {
            while (!stop) {
                // Empty until the first frame is published, hence the test of the pointer-like
                // result before its fields are read.
                const auto first = bridge.element_at_position(0);
                // All frames start with a focused "Same" and end with "Ever" under id 100, so
                // anything else means a reader saw a half-replaced tree. Two calls may still see
                // different frames, so they are not compared with each other.
                if (first && (first->name != "Same" || !first->focused)) ++torn;
                const auto last = bridge.element(100);
                if (last && last->name != "Ever") ++torn;
                (void)bridge.request_press(first ? first->id : 0);
                (void)bridge.element_at_point(1, 1);
            }
        });
    }
    for (int frame = 0; frame < 2000; ++frame) {
        // The first id runs from 0 to 6, so focus moves with each frame and the id cannot collide
        // with 100.
        bridge.publish(tree_of({focused(button(frame % 7, "Same")), button(100, "Ever")}));
        (void)bridge.take_requests();
    }
    // Must come before the joins, since the readers loop until they see it.
    stop = true;
    for (std::thread& t : readers) t.join();
    EXPECT_EQ(torn, 0);
}

}  // namespace
}  // namespace zelv::platform

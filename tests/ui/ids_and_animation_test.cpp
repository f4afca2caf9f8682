// Widget ids stay put from frame to frame, come from the caller's salt and not from a text,
// and differ between scopes; animated values move linearly and start where they are asked to be.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/ui/harness.h"
#include "ui/animation.h"
#include "ui/kit.h"
#include "ui/ui.h"

namespace zelv {
namespace {

TEST(WidgetIds, StableAcrossFramesAndDistinctBetweenScopes) {
    testing::UiHarness h;
    std::vector<WidgetId> ids;
    h.show([&](Ui& ui, const Palette&) {
        ids.push_back(ui.make_id("about-key"));
        IdScope first(ui, "wlan0");
        ids.push_back(ui.make_id("Always"));
    });
    h.frames(2);
    // Each frame adds two ids, so indexes 0 and 1 are from the first frame and 2 and 3 from the
    // second.
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_EQ(ids[0], ids[2]) << "the same id in the next frame";
    EXPECT_EQ(ids[1], ids[3]);
    EXPECT_NE(ids[0], ids[1]);
    h.show([&](Ui& ui, const Palette&) {
        // The salt is the same as under "wlan0", so a difference can come only from the enclosing
        // scope.
        IdScope other(ui, "eth0");
        ids.push_back(ui.make_id("Always"));
    });
    h.frame();
    EXPECT_NE(ids[4], ids[1]) << "the same salt in another card";
    EXPECT_EQ(derive_id(ids[0], "x"), derive_id(ids[0], "x"));
    EXPECT_NE(derive_id(ids[0], "x"), derive_id(ids[0], "y"));
}

TEST(WidgetIds, FocusAndHoverSurviveAChangeOfLabel) {
    testing::UiHarness h;
    h.record_shapes(true);
    bool cancel = false;
    h.show([&](Ui& ui, const Palette& p) {
        // The salt stays fixed while the label changes, and the id is made from the salt. Focus
        // and the fade are kept by id, so they carry over.
        draw_button(ui, p, "main-action", cancel ? "Cancel" : "Connect", ButtonStyle::Primary, 0);
        draw_text_button(ui, p.accent, "other", "Other");
    });
    h.frame();
    ASSERT_TRUE(h.tab_to("Connect"));
    ASSERT_TRUE(h.hover("Connect"));
    h.frames(3);  // the hover fade is part way
    // The button is drawn first, so the first filled rectangle is its background. An empty log
    // gives a transparent colour.
    const auto fill = [&] {
        const auto it = std::find_if(h.shapes().begin(), h.shapes().end(), [](const Shape& s) { return s.kind == ShapeKind::rect_fill; });
        return it == h.shapes().end() ? Colour{} : it->colour;
    };
    const Colour before = fill();
    cancel = true;
    h.frame();
    ASSERT_NE(h.focused_node(), nullptr);
    EXPECT_EQ(h.focused_node()->name, "Cancel") << "the keyboard focus stayed";
    const Colour after = fill();
    // Hovering scales the accent down towards 0.88, so its green channel falls while the fade
    // runs. A fade that restarted from the unhovered colour would raise it.
    EXPECT_LT(after.g, before.g) << "the fade went on";
    EXPECT_NE(after, scaled(LIGHT_PALETTE.accent, 0.88f)) << "a new id would start fully hovered";
}

TEST(WidgetIds, TwoWidgetsWithOneTextStayApart) {
    testing::UiHarness h;
    h.record_shapes(true);
    h.show([](Ui& ui, const Palette& p) {
        draw_text_button(ui, p.accent, "cancel-pairing", "Cancel");
        draw_text_button(ui, p.accent, "cancel-removal", "Cancel");
    });
    h.frame();
    const auto nodes = h.access().nodes();
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_NE(nodes[0].id, nodes[1].id);
    h.tab();
    // A rectangle stroke of width 2 is the focus ring. Two rings would mean that both widgets
    // answered to one id.
    const auto rings = std::count_if(h.shapes().begin(), h.shapes().end(),
                                     [](const Shape& s) { return s.kind == ShapeKind::rect_stroke && s.width == 2; });
    EXPECT_EQ(rings, 1) << "one Tab, one ring";
    EXPECT_TRUE(h.access().nodes()[0].focused);
    EXPECT_FALSE(h.access().nodes()[1].focused);
}

TEST(AnimationStore, ValuesSlideLinearlyAndStartAtTheirTarget) {
    AnimationStore store;
    const WidgetId id = 7;
    // Each call is one whole frame at the given time. The value has to be asked for between
    // begin_frame and end_frame, because a frame that ends without asking drops it.
    const auto at = [&](double t, float target) {
        store.begin_frame(t, true);
        const float v = store.animate_value(id, target, 0.14f);
        store.end_frame();
        return v;
    };
    EXPECT_EQ(at(10.0, 2), 2) << "a new value starts at its target";
    EXPECT_FALSE(store.moving());
    // A new target does not move the value in the same frame; it sets the start of the slide, here
    // from 2 at 10.1. After 0.07 of 0.14 seconds it is at 1, and at 10.24 it arrives at 0.
    EXPECT_EQ(at(10.1, 0), 2) << "the slide starts now";
    EXPECT_TRUE(store.moving());
    EXPECT_NEAR(at(10.17, 0), 1, 1e-4) << "half way after 0.07 s";
    EXPECT_EQ(at(10.24, 0), 0);
    EXPECT_FALSE(store.moving());

    store.begin_frame(11.0, true);
    store.end_frame();  // not asked for in a frame: forgotten
    // Had the value been kept, this would return 0 and begin a slide from there.
    EXPECT_EQ(at(11.1, 3), 3) << "starts again at its target";

    store.begin_frame(12.0, false);
    // The store still holds 3 for this id, so getting 1 at once shows a jump and not a fresh
    // start.
    EXPECT_EQ(store.animate_value(id, 1, 0.14f), 1) << "instant with animations off";
    EXPECT_EQ(store.animate_bool(8, true, 0.12f), 1);
    store.end_frame();
}

}  // namespace
}  // namespace zelv

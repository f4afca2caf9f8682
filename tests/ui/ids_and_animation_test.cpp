// Widget ids stay put from frame to frame and differ between scopes; animated values move
// linearly and start where they are asked to be.
#include <gtest/gtest.h>

#include <vector>

#include "support/ui/harness.h"
#include "ui/animation.h"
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
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_EQ(ids[0], ids[2]) << "the same id in the next frame";
    EXPECT_EQ(ids[1], ids[3]);
    EXPECT_NE(ids[0], ids[1]);
    h.show([&](Ui& ui, const Palette&) {
        IdScope other(ui, "eth0");
        ids.push_back(ui.make_id("Always"));
    });
    h.frame();
    EXPECT_NE(ids[4], ids[1]) << "the same salt in another card";
    EXPECT_EQ(derive_id(ids[0], "x"), derive_id(ids[0], "x"));
    EXPECT_NE(derive_id(ids[0], "x"), derive_id(ids[0], "y"));
}

TEST(AnimationStore, ValuesSlideLinearlyAndStartAtTheirTarget) {
    AnimationStore store;
    const WidgetId id = 7;
    const auto at = [&](double t, float target) {
        store.begin_frame(t, true);
        const float v = store.animate_value(id, target, 0.14f);
        store.end_frame();
        return v;
    };
    EXPECT_EQ(at(10.0, 2), 2) << "a new value starts at its target";
    EXPECT_FALSE(store.moving());
    EXPECT_EQ(at(10.1, 0), 2) << "the slide starts now";
    EXPECT_TRUE(store.moving());
    EXPECT_NEAR(at(10.17, 0), 1, 1e-4) << "half way after 0.07 s";
    EXPECT_EQ(at(10.24, 0), 0);
    EXPECT_FALSE(store.moving());

    store.begin_frame(11.0, true);
    store.end_frame();  // not asked for in a frame: forgotten
    EXPECT_EQ(at(11.1, 3), 3) << "starts again at its target";

    store.begin_frame(12.0, false);
    EXPECT_EQ(store.animate_value(id, 1, 0.14f), 1) << "instant with animations off";
    EXPECT_EQ(store.animate_bool(8, true, 0.12f), 1);
    store.end_frame();
}

}  // namespace
}  // namespace zelv

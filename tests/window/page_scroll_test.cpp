// The page scrolls to keep the widget with keyboard focus in view.
#include <gtest/gtest.h>

#include "window_rig.h"

namespace zelv {
namespace {

using testing::WindowRig;

bool in_view(const AccessNode* n, float height) { return n && n->rect.min.y >= 0 && n->rect.max.y <= height; }

TEST(PageScroll, TabReachesAWidgetBelowTheFoldAndShiftTabComesBack) {
    // The celebration screen is about 470 points tall; the window shows 300 of them.
    const float height = 300;
    WindowRig rig(ImVec2(480, height));
    rig.app().celebrate = true;
    rig.frames(2);
    const AccessNode* button = rig.node("See my connections");
    ASSERT_NE(button, nullptr);
    ASSERT_GT(button->rect.min.y, height) << "below the fold at first";

    rig.press(ImGuiKey_Tab);  // the header's switch
    rig.press(ImGuiKey_Tab);
    button = rig.node("See my connections");
    ASSERT_TRUE(button->focused);
    EXPECT_TRUE(in_view(button, height)) << button->rect.min.y << " to " << button->rect.max.y;

    rig.press(ImGuiKey_Tab, true);
    const AccessNode* toggle = rig.node("Switch between light and dark");
    ASSERT_TRUE(toggle->focused);
    EXPECT_TRUE(in_view(toggle, height)) << toggle->rect.min.y;
}

}  // namespace
}  // namespace zelv

// Dear ImGui works in points whatever the back end reported in.
#include <gtest/gtest.h>

#include <cfloat>

#include "platform/window/points.h"

namespace zelv::platform {
namespace {

// ImGui::GetIO works on the current context, so the fixture creates one before each test body and
// destroys it afterwards. No settings carry over from one test to the next.
class Points : public ::testing::Test {
protected:
    // A null IniFilename keeps ImGui from reading or writing its settings file on disk.
    Points() : context_(ImGui::CreateContext()) { ImGui::GetIO().IniFilename = nullptr; }
    ~Points() override { ImGui::DestroyContext(context_); }
    ImGuiIO& io() { return ImGui::GetIO(); }

private:
    ImGuiContext* context_;
};

struct Case {
    const char* reason;
    ImVec2 display, pixels_per_unit, mouse;
    float scale;
    ImVec2 points, mouse_points;
};

TEST_F(Points, DisplayAndPointerInPoints) {
    // At 150 % the display is 660 / 1.5 = 440 and the pointer 330 / 1.5 = 220. With two pixels per
    // unit, 440 * 2 / 2 stays 440, so units that are already points come out unchanged.
    const Case cases[] = {
        {"Win32 at 150 %: pixels in, points out", {660, 1230}, {1, 1}, {330, 615}, 1.5f, {440, 820}, {220, 410}},
        {"X11 at 100 %", {440, 820}, {1, 1}, {10, 20}, 1, {440, 820}, {10, 20}},
        {"window units already points (a framebuffer twice as large)", {440, 820}, {2, 2}, {100, 50}, 2, {440, 820},
         {100, 50}},
        {"a scale that is no number counts as 100 %", {440, 820}, {1, 1}, {1, 2}, 0, {440, 820}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // io_to_points changes the io in place and the cases share one context, so each case sets
        // the three fields anew.
        io().DisplaySize = c.display;
        io().DisplayFramebufferScale = c.pixels_per_unit;
        io().MousePos = c.mouse;
        io_to_points(io(), c.scale);
        EXPECT_FLOAT_EQ(io().DisplaySize.x, c.points.x);
        EXPECT_FLOAT_EQ(io().DisplaySize.y, c.points.y);
        EXPECT_FLOAT_EQ(io().MousePos.x, c.mouse_points.x);
        EXPECT_FLOAT_EQ(io().MousePos.y, c.mouse_points.y);
        // The renderer draws the points back at full resolution.
        const float scale = c.scale > 0 ? c.scale : 1;
        EXPECT_FLOAT_EQ(io().DisplayFramebufferScale.x, scale);
        // Points times the new scale must give back the pixels that came in: 440 * 1.5 = 660 * 1.
        EXPECT_FLOAT_EQ(io().DisplaySize.x * io().DisplayFramebufferScale.x, c.display.x * c.pixels_per_unit.x);
    }
}

TEST_F(Points, APointerOutsideTheWindowStaysOutside) {
    io().DisplaySize = ImVec2(660, 1230);
    io().DisplayFramebufferScale = ImVec2(1, 1);
    // ImGui marks a missing pointer with -FLT_MAX. The check uses ImGui's own validity test, not
    // an exact value, so dividing by 1.5 is allowed as long as the result stays far outside.
    io().MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
    io_to_points(io(), 1.5f);
    EXPECT_FALSE(ImGui::IsMousePosValid(&io().MousePos));
}

}  // namespace
}  // namespace zelv::platform

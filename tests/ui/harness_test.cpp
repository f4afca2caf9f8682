// The harness itself: typing, pasting and Enter reach a text field, and the rasteriser paints
// what the draw lists hold.
#include <gtest/gtest.h>

#include <cstring>

#include "support/ui/harness.h"
#include "ui/painter.h"

namespace zelv {
namespace {

using testing::UiHarness;

TEST(Harness, TypesPastesAndPressesEnterInATextField) {
    UiHarness h;
    char buffer[64] = "";
    Rect field;
    int submitted = 0;
    h.show([&](Ui&, const Palette&) {
        ImGui::SetNextItemWidth(200);
        // With this flag InputText returns true on Enter and not on each edit, so typing and
        // pasting leave the count at 0.
        submitted += ImGui::InputText("##server", buffer, sizeof buffer, ImGuiInputTextFlags_EnterReturnsTrue);
        // These calls describe the item submitted last, so they must follow the field directly.
        // The rectangle is known once the first frame has run, which is why the click comes after
        // it.
        field = Rect{ImGui::GetItemRectMin(), ImGui::GetItemRectMax()};
    });
    h.frame();
    h.click_at(field.centre());
    h.type("vpn.");
    h.paste("example.net");
    EXPECT_STREQ(buffer, "vpn.example.net");
    EXPECT_EQ(submitted, 0);
    h.enter();
    EXPECT_EQ(submitted, 1);
}

TEST(Harness, RasterisesFillsAndBlendsStraightAlpha) {
    UiHarness h(ImVec2(64, 32));
    h.show([](Ui& ui, const Palette&) {
        Painter p = ui.painter();
        // Fills are painted in order, so the black base has to come first for the others to blend
        // over it.
        p.rect_fill(Rect{ImVec2(0, 0), ImVec2(64, 32)}, 0, rgb(0x000000));
        p.rect_fill(Rect{ImVec2(4, 4), ImVec2(20, 20)}, 0, rgb(0x2040ff));
        p.rect_fill(Rect{ImVec2(30, 4), ImVec2(46, 20)}, 0, Colour{0x80, 0x80, 0x80, 0x80});  // half white
    });
    h.frame();
    const testing::Image image = h.snapshot();
    ASSERT_EQ(image.width, 64);
    ASSERT_EQ(image.height, 32);
    const auto pixel = [&](int x, int y) {
        // Pixels are stored row by row, four bytes each, so (10, 10) starts at byte (10 * 64 + 10)
        // * 4 = 2600.
        const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * 64 + x) * 4];
        return IM_COL32(p[0], p[1], p[2], p[3]);
    };
    EXPECT_EQ(pixel(10, 10), IM_COL32(0x20, 0x40, 0xff, 255));
    // The half white becomes straight 255 at alpha 128, and over black that gives 255 * 128 / 255
    // = 128.
    EXPECT_EQ(pixel(38, 10), IM_COL32(0x80, 0x80, 0x80, 255));
    EXPECT_EQ(pixel(25, 25), IM_COL32(0, 0, 0, 255));
}

}  // namespace
}  // namespace zelv

// The palette of each frame, the visuals built for it and the page painted in it.
#include <gtest/gtest.h>

#include "ui/print.h"
#include "ui/visuals.h"
#include "window/palette_choice.h"
#include "window_rig.h"

namespace zelv {
namespace {

using platform::SystemTheme;
using testing::WindowRig;

// Light and Dark win over what the system reports; System follows the report and falls back to
// dark when there is none. Each row is checked twice, first on choose_palette alone, then through
// a whole frame.
TEST(PaletteChoice, ChoiceThenSystemThenDark) {
    struct Case {
        ThemeChoice choice;
        SystemTheme system;
        bool dark;
    };
    const Case cases[] = {
        {ThemeChoice::System, SystemTheme::none, true},   {ThemeChoice::System, SystemTheme::dark, true},
        {ThemeChoice::System, SystemTheme::light, false}, {ThemeChoice::Light, SystemTheme::dark, false},
        {ThemeChoice::Light, SystemTheme::none, false},   {ThemeChoice::Dark, SystemTheme::light, true},
    };
    WindowRig rig;
    for (const Case& c : cases) {
        // The trace packs the row into one number, choice times ten plus system, so a failure
        // inside the loop can be matched to its row.
        SCOPED_TRACE(static_cast<int>(c.choice) * 10 + static_cast<int>(c.system));
        EXPECT_EQ(choose_palette(c.choice, c.system), c.dark ? DARK_PALETTE : LIGHT_PALETTE);

        // As on a first frame: nothing applied yet, the style left as another palette made it.
        rig.app().applied_palette.reset();
        // Starting from the opposite palette makes the colour check below mean something. The
        // first two rows both expect dark, so without this a frame that left the style alone would
        // still pass the second.
        apply_visuals(ImGui::GetStyle(), c.dark ? LIGHT_PALETTE : DARK_PALETTE);
        // The rig is shared by the rows and the host only appends, so the list is emptied to let
        // this row expect exactly one request.
        rig.host.title_bars.clear();
        rig.app().theme_choice = c.choice;
        rig.host.theme = c.system;
        rig.frame();
        EXPECT_EQ(rig.app().applied_palette, c.dark);
        EXPECT_EQ(rig.host.title_bars, std::vector<bool>{c.dark});
        ImGuiStyle expected;
        apply_visuals(expected, c.dark ? DARK_PALETTE : LIGHT_PALETTE);
        // Both sides come from apply_visuals with the same palette, so the floats can be compared
        // exactly, with no tolerance.
        for (int i = 0; i < ImGuiCol_COUNT; ++i) {
            const ImVec4 got = ImGui::GetStyle().Colors[i];
            const ImVec4 want = expected.Colors[i];
            EXPECT_TRUE(got.x == want.x && got.y == want.y && got.z == want.z && got.w == want.w)
                << ImGui::GetStyleColorName(i);
        }
    }
}

TEST(PaletteChoice, VisualsAreRebuiltOnlyWhenTheDarknessChanges) {
    WindowRig rig;
    rig.frame();  // System with nothing reported: dark
    ASSERT_EQ(rig.app().applied_palette, true);
    // A mark that a rebuild would wipe out.
    const ImVec4 mark(0.25f, 0.5f, 0.75f, 1);
    ImGui::GetStyle().Colors[ImGuiCol_Text] = mark;

    // The inputs change but the outcome stays dark: first Dark chosen outright, then System with
    // dark reported. The mark has to survive all three frames.
    rig.app().theme_choice = ThemeChoice::Dark;
    rig.frames(2);
    rig.host.theme = SystemTheme::dark;
    rig.app().theme_choice = ThemeChoice::System;
    rig.frame();
    EXPECT_EQ(ImGui::GetStyle().Colors[ImGuiCol_Text].x, mark.x) << "nothing rebuilt";
    // Four frames have run by now, yet the title bar was set once, in the first.
    EXPECT_EQ(rig.host.title_bars, std::vector<bool>{true});

    // The choice is still System, so the report alone turns the palette.
    rig.host.theme = SystemTheme::light;
    rig.frame();
    EXPECT_EQ(rig.app().applied_palette, false);
    EXPECT_NE(ImGui::GetStyle().Colors[ImGuiCol_Text].x, mark.x);
    EXPECT_EQ(rig.host.title_bars, (std::vector<bool>{true, false}));
}

TEST(PaletteChoice, TheSwitchTakesEffectOnTheNextFrame) {
    WindowRig rig;
    rig.frames(2);  // the page's scroll bar has settled
    // A click runs three frames: pointer moved, button down, button up. The new choice is in place
    // after the last of them, while the visuals still belong to the old one.
    ASSERT_TRUE(rig.click("Switch between light and dark"));
    EXPECT_EQ(rig.app().theme_choice, ThemeChoice::Light);
    EXPECT_EQ(rig.app().applied_palette, true) << "still dark in the frame of the click";
    rig.frame();
    EXPECT_EQ(rig.app().applied_palette, false);
}

TEST(Page, PaintedInThePalettesBackgroundEdgeToEdge) {
    for (const ThemeChoice choice : {ThemeChoice::Light, ThemeChoice::Dark}) {
        WindowRig rig(ImVec2(320, 200));
        rig.app().theme_choice = choice;
        rig.script.reach = ServiceReach::looking;  // the header alone
        rig.frame();
        const Colour bg = (choice == ThemeChoice::Dark ? DARK_PALETTE : LIGHT_PALETTE).bg;
        const testing::Image image = rig.snapshot();
        for (const auto& [x, y] : {std::pair{0, 0}, {319, 199}, {160, 150}, {5, 100}}) {
            // Four bytes a pixel, row after row. In a 320 by 200 image the corner 319,199 starts
            // at (199 * 320 + 319) * 4 = 255996, the last pixel of 256000 bytes.
            const std::uint8_t* px = &image.rgba[static_cast<std::size_t>((y * image.width + x) * 4)];
            EXPECT_EQ((Colour{px[0], px[1], px[2], px[3]}), bg) << x << "," << y;
        }
        const AccessNode* toggle = rig.node("Switch between light and dark");
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(toggle->rect.max.x, 320 - PAGE_MARGIN);
        EXPECT_EQ(toggle->rect.min.y, PAGE_MARGIN);
    }
}

}  // namespace
}  // namespace zelv

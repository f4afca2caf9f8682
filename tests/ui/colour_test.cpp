// Palette tints, the rounding rule, and the hand-off to Dear ImGui in straight alpha.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "print.h"
#include "support/ui/harness.h"
#include "ui/painter.h"
#include "ui/palette.h"
#include "ui/visuals.h"

namespace zelv {
namespace {

TEST(Colour, CardTintsInBothPalettes) {
    struct Case {
        const char* what;
        Palette palette;
        // A pointer to member lets each case name its tone once and read it from that case's own
        // palette.
        Colour Palette::*tone;
        Colour fill, stroke;
    };
    const Case cases[] = {
        {"problem, light", LIGHT_PALETTE, &Palette::bad, rgb(0xfbeceb), rgb(0xebaaa6)},
        {"problem, dark", DARK_PALETTE, &Palette::bad, rgb(0x2c2227), rgb(0x783e3e)},
        {"warning, light", LIGHT_PALETTE, &Palette::warn, rgb(0xf8f2e7), rgb(0xe0c393)},
        {"warning, dark", DARK_PALETTE, &Palette::warn, rgb(0x2b2924), rgb(0x755e33)},
    };
    for (const Case& c : cases) {
        const Colour tone = c.palette.*c.tone;
        // The two weights add up to 1 here and below, so mixing two opaque colours gives an opaque
        // one: 0.1 * 255 + 0.9 * 255 = 255.
        EXPECT_EQ(mix_colour(tone, c.palette.card, 0.1f, 0.9f), c.fill) << c.what;
        EXPECT_EQ(mix_colour(tone, c.palette.card, 0.45f, 0.55f), c.stroke) << c.what;
    }
}

TEST(Colour, ButtonTintsAreScaledAndPremultiplied) {
    const Colour accent = LIGHT_PALETTE.accent;
    // Colours are premultiplied, so scaling multiplies alpha along with red, green and blue. Here
    // alpha is 255 * 0.88 = 224.4, rounded to 224 or 0xe0.
    EXPECT_EQ(scaled(accent, 1.0f - 0.12f), (Colour{0x0b, 0x88, 0x6a, 0xe0})) << "fully hovered Primary";
    EXPECT_EQ(scaled(accent, 0.22f), (Colour{0x03, 0x22, 0x1a, 0x38})) << "Busy fill";
    EXPECT_EQ(scaled(accent, 0.3f), (Colour{0x04, 0x2e, 0x24, 0x4d})) << "spinner track";
    // The alpha of 89 is 0.35 * 255 = 89.25 rounded, the same in both palettes.
    EXPECT_EQ(selection_fill(DARK_PALETTE), (Colour{19, 70, 56, 89}));
    EXPECT_EQ(selection_fill(LIGHT_PALETTE), (Colour{4, 54, 42, 89}));
}

TEST(Colour, RoundingRule) {
    struct Case {
        float value;
        std::uint8_t expected;
    };
    // Halves round up and results outside 0 to 255 are clamped. NaN needs its own answer, because
    // it fails ordinary range comparisons and converting it to an integer is undefined in C++.
    const Case cases[] = {
        {127.4f, 127}, {127.5f, 128}, {-0.6f, 0}, {-40, 0}, {254.6f, 255}, {900, 255},
        {std::numeric_limits<float>::quiet_NaN(), 0}, {std::numeric_limits<float>::infinity(), 255},
    };
    for (const Case& c : cases) EXPECT_EQ(round_channel(c.value), c.expected) << c.value;
    EXPECT_EQ(scaled(rgb(0xffffff), 0.5f), (Colour{128, 128, 128, 128}));
    EXPECT_EQ(scaled(rgb(0x102030), 2.0f), (Colour{0x20, 0x40, 0x60, 255})) << "clamped alpha";
    // The weights add up to 1.4, which would give 357 per channel without the clamp.
    EXPECT_EQ(mix_colour(rgb(0xffffff), rgb(0xffffff), 0.7f, 0.7f), rgb(0xffffff)) << "clamped";
}

TEST(Colour, StraightAlphaConversion) {
    EXPECT_EQ(to_straight(rgb(0x0c9a78)), (StraightColour{0x0c, 0x9a, 0x78, 255}));
    // Each channel is divided by alpha: 3 * 255 / 56 = 13.66 gives 14, and 34 * 255 / 56 = 154.8
    // gives 155. Eight-bit premultiplied values have lost some precision, so small differences
    // from the unscaled colour are expected.
    EXPECT_EQ(to_straight(Colour{0x03, 0x22, 0x1a, 0x38}), (StraightColour{14, 155, 118, 0x38}));
    // Dividing by so small an alpha gives a value far above 255, which is clamped.
    EXPECT_EQ(to_straight(Colour{255, 255, 255, 1}), (StraightColour{255, 255, 255, 1}));
    // Zero alpha has no hue to recover and must not be divided by; the result is all zeros.
    EXPECT_EQ(to_straight(Colour{}), StraightColour{});
    // A transparent mesh edge keeps the hue it fades from.
    EXPECT_EQ(transparent_of(Colour{0x03, 0x22, 0x1a, 0x38}), (StraightColour{14, 155, 118, 0}));
}

// What reaches the draw list: straight colours, and transparent mesh vertices with the tint's hue.
TEST(Colour, PainterHandsStraightColoursToImGui) {
    testing::UiHarness h;
    const Colour half_accent{0x03, 0x22, 0x1a, 0x38};
    // Quarters and halves are exact in a float, so these vertices can be found again by plain
    // equality. The odd positions also keep them apart from other vertices.
    const ImVec2 a(31.25f, 41.5f), b(61.25f, 41.5f), c(31.25f, 71.5f);
    h.show([&](Ui& ui, const Palette&) {
        const MeshVertex v[] = {{a, half_accent}, {b, half_accent}, {c, Colour{}}};
        const std::uint16_t idx[] = {0, 1, 2};
        // The transparent corner carries no hue of its own, so the last argument supplies it.
        // Without it, straight-alpha interpolation would darken the edge towards black.
        ui.painter().mesh(v, idx, half_accent);
    });
    h.frame();
    int found = 0;
    const ImDrawData& data = h.draw_data();
    for (int l = 0; l < data.CmdListsCount; ++l) {
        for (const ImDrawVert& v : data.CmdLists[l]->VtxBuffer) {
            if (v.pos.x == a.x && v.pos.y == a.y) {
                EXPECT_EQ(v.col, IM_COL32(14, 155, 118, 0x38));
                ++found;
            }
            if (v.pos.x == c.x && v.pos.y == c.y) {
                EXPECT_EQ(v.col, IM_COL32(14, 155, 118, 0));
                ++found;
            }
        }
    }
    // Both corners must have been met exactly once; otherwise the loop could pass without
    // comparing anything.
    EXPECT_EQ(found, 2);
}

TEST(Visuals, PaletteColoursOverTheToolkitDefaults) {
    for (const Palette& p : {LIGHT_PALETTE, DARK_PALETTE}) {
        ImGuiStyle style;
        apply_visuals(style, p);
        // ImGui keeps style colours as floats, so both sides are compared as packed 8-bit values.
        const auto col = [&](ImGuiCol c) { return ImGui::ColorConvertFloat4ToU32(style.Colors[c]); };
        EXPECT_EQ(col(ImGuiCol_Text), imgui_colour(p.text));
        EXPECT_EQ(col(ImGuiCol_FrameBg), imgui_colour(p.sunken));
        EXPECT_EQ(col(ImGuiCol_FrameBgActive), imgui_colour(p.sunken));
        EXPECT_EQ(col(ImGuiCol_ScrollbarBg), imgui_colour(p.sunken));
        EXPECT_EQ(col(ImGuiCol_WindowBg), imgui_colour(p.bg));
        EXPECT_EQ(col(ImGuiCol_PopupBg), imgui_colour(p.card));
        EXPECT_EQ(col(ImGuiCol_Border), imgui_colour(p.border));
        EXPECT_EQ(col(ImGuiCol_TextSelectedBg), imgui_colour(selection_fill(p)));
        EXPECT_EQ(style.PopupRounding, 10);
        // Everything else is the toolkit's own for that darkness.
        ImGuiStyle own;
        // Passing a style makes ImGui fill that object and leave the current context's style
        // alone.
        p.is_dark ? ImGui::StyleColorsDark(&own) : ImGui::StyleColorsLight(&own);
        EXPECT_EQ(col(ImGuiCol_Button), ImGui::ColorConvertFloat4ToU32(own.Colors[ImGuiCol_Button]));
    }
}

}  // namespace
}  // namespace zelv

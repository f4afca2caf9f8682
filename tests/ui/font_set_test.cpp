// One font per family and size, baked at the display scale, with the glyphs the window shows.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fonts.h"
#include "support/ui/harness.h"
#include "ui/font_set.h"

namespace zelv {
namespace {

TEST(FontSet, OneFontPerFamilyAndSizeBakedAtTheDisplayScale) {
    ImFontAtlas atlas;
    const FontSet set = install_fonts(atlas, 2.0f);
    // The configs follow the order of FONT_SIZES, which lets the loop match them by index and also
    // decides which font comes first.
    ASSERT_EQ(atlas.ConfigData.Size, static_cast<int>(FONT_SIZES.size()));
    for (int i = 0; i < atlas.ConfigData.Size; ++i) {
        const ImFontConfig& cfg = atlas.ConfigData[i];
        const FontId font = FONT_SIZES[static_cast<std::size_t>(i)];
        const std::string name = std::string(font.family == FontFamily::semi ? "inter-semi " : "inter ") +
                                 std::to_string(static_cast<int>(font.size));
        EXPECT_STREQ(cfg.Name, name.c_str());
        // A size of 14 is baked at 28 pixels and drawn at scale 0.5, so layout still sees 14 while
        // the glyphs are sharp on the display.
        EXPECT_EQ(cfg.SizePixels, font.size * 2) << name;
        // An atlas that owned the data would try to free static memory when it is destroyed.
        EXPECT_FALSE(cfg.FontDataOwnedByAtlas) << name;
        const auto bytes = font.family == FontFamily::semi ? assets::inter_semibold() : assets::inter_regular();
        EXPECT_EQ(cfg.FontData, bytes.data()) << "the static bytes, not a copy: " << name;
        EXPECT_EQ(cfg.DstFont, set.get(font)) << name;
        EXPECT_EQ(cfg.DstFont->Scale, 0.5f) << name;
    }
    // ImGui takes the first font of the atlas as its default unless another is set.
    EXPECT_EQ(atlas.Fonts[0], set.get(proportional(14))) << "the default font";
    EXPECT_EQ(set.get(semi(17)), set.get(semi(16))) << "nearest size";
    EXPECT_EQ(set.get(proportional(40)), set.get(proportional(14)));
}

TEST(FontSet, GlyphsForLatinGreekCyrillicAndDashes) {
    testing::UiHarness h;
    h.frame();
    for (const FontId id : FONT_SIZES) {
        const ImFont* font = h.ui().fonts().get(id);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->FontSize, id.size);
        // One sample for each range: basic Latin, the middle dot, extended Latin, Greek, Cyrillic,
        // the en dash and the ellipsis.
        for (const ImWchar c : {ImWchar('A'), ImWchar(0x00B7), ImWchar(0x0151), ImWchar(0x03A9), ImWchar(0x0416),
                                ImWchar(0x2013), ImWchar(0x2026)}) {
            // The plain lookup would return the fallback glyph for a missing character and hide
            // the gap.
            EXPECT_NE(font->FindGlyphNoFallback(c), nullptr) << std::hex << c << " at " << id.size;
        }
    }
}

}  // namespace
}  // namespace zelv

#pragma once
// The window's fonts: the embedded Inter faces, one Dear ImGui font per family and size in use,
// baked at the display scale so text stays sharp, measured and drawn in points.
#include <array>
#include <cstdint>

#include "ui/imgui_use.h"

namespace zelv {

// "semi" (titles, values, buttons) is Inter SemiBold; the proportional family is Inter Regular.
enum class FontFamily : std::uint8_t { proportional, semi };

// A font as the screens name it: a family and a size in points.
struct FontId {
    float size = 14;
    FontFamily family = FontFamily::proportional;
    constexpr bool operator==(const FontId&) const = default;
};

constexpr FontId proportional(float size) { return FontId{size, FontFamily::proportional}; }
constexpr FontId semi(float size) { return FontId{size, FontFamily::semi}; }

// Every size the screens use. The first is the atlas's default font.
inline constexpr std::array<FontId, 8> FONT_SIZES{
    proportional(14), proportional(12), semi(12), semi(14), semi(16), semi(22), semi(28), semi(44),
};

class FontSet {
public:
    FontSet() = default;
    // The font of that family nearest in size; null only before `install_fonts`.
    ImFont* get(FontId font) const;
    float display_scale() const { return display_scale_; }

private:
    friend FontSet install_fonts(ImFontAtlas& atlas, float display_scale);
    std::array<ImFont*, FONT_SIZES.size()> fonts_{};
    float display_scale_ = 1;
};

// Adds the fonts to the atlas ("inter", "inter-semi"); the font bytes stay static and are not
// owned by the atlas. The caller builds the atlas (and uploads its texture).
FontSet install_fonts(ImFontAtlas& atlas, float display_scale);

}  // namespace zelv

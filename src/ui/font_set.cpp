#include "ui/font_set.h"

#include <cmath>
#include <cstdio>

#include "fonts.h"

namespace zelv {

namespace {

// The glyph ranges baked, zero-terminated pairs.
constexpr ImWchar GLYPH_RANGES[] = {
    0x0020, 0x017F,  // Basic Latin, Latin-1, Latin Extended-A
    0x0370, 0x03FF,  // Greek
    0x0400, 0x052F,  // Cyrillic and its supplement
    0x2000, 0x206F,  // General Punctuation ("–" for a missing delay, "…")
    0xFFFD, 0xFFFD,  // shown for characters outside these ranges
    0,
};

}  // namespace

ImFont* FontSet::get(FontId font) const {
    ImFont* best = nullptr;
    float best_gap = 0;
    for (std::size_t i = 0; i < FONT_SIZES.size(); ++i) {
        if (FONT_SIZES[i].family != font.family || !fonts_[i]) continue;
        const float gap = std::fabs(FONT_SIZES[i].size - font.size);
        if (!best || gap < best_gap) {
            best = fonts_[i];
            best_gap = gap;
        }
    }
    return best;
}

FontSet install_fonts(ImFontAtlas& atlas, float display_scale) {
    if (!(display_scale > 0)) display_scale = 1;
    FontSet set;
    set.display_scale_ = display_scale;
    const auto regular = assets::inter_regular();
    const auto semibold = assets::inter_semibold();
    for (std::size_t i = 0; i < FONT_SIZES.size(); ++i) {
        const FontId id = FONT_SIZES[i];
        const auto bytes = id.family == FontFamily::semi ? semibold : regular;
        ImFontConfig cfg;
        cfg.FontDataOwnedByAtlas = false;
        std::snprintf(cfg.Name, sizeof cfg.Name, "%s %g",
                      id.family == FontFamily::semi ? "inter-semi" : "inter", id.size);
        // Dear ImGui only reads the bytes; its signature is not const.
        auto* data = const_cast<unsigned char*>(bytes.data());
        ImFont* font = atlas.AddFontFromMemoryTTF(data, static_cast<int>(bytes.size()), id.size * display_scale,
                                                  &cfg, GLYPH_RANGES);
        // 1.86 copies data it does not own and then owns the copy. Point it back at the static
        // bytes, which it must never free: eight copies of a 320 kB face are not needed.
        ImFontConfig& added = atlas.ConfigData.back();
        if (added.FontDataOwnedByAtlas && added.FontData != data) {
            IM_FREE(added.FontData);
            added.FontData = data;
            added.FontDataOwnedByAtlas = false;
        }
        font->Scale = 1.0f / display_scale;  // baked in pixels, laid out in points
        set.fonts_[i] = font;
    }
    return set;
}

}  // namespace zelv

#pragma once
// The window's two palettes. The application picks one each frame and hands it by value to
// every drawing function.
#include "ui/colour.h"

namespace zelv {

struct Palette {
    Colour bg;
    Colour card;
    Colour sunken;
    Colour raised;
    Colour border;
    Colour text;
    Colour text_muted;
    Colour text_faint;
    Colour accent;
    Colour on_accent;
    Colour good;
    Colour warn;
    Colour bad;
    Colour pending;
    Colour accent_soft;
    bool is_dark = false;
    constexpr bool operator==(const Palette&) const = default;
};

inline constexpr Palette LIGHT_PALETTE{
    rgb(0xf3f5f8), rgb(0xffffff), rgb(0xeef1f5), rgb(0xffffff), rgb(0xe2e6ec),
    rgb(0x12171e), rgb(0x5c6776), rgb(0x8c96a4), rgb(0x0c9a78), rgb(0xffffff),
    rgb(0x0c9a78), rgb(0xb97a10), rgb(0xd2433a), rgb(0xc4851a), rgb(0xcdeee5),
    false,
};

inline constexpr Palette DARK_PALETTE{
    rgb(0x0d1014), rgb(0x161a20), rgb(0x0f1216), rgb(0x2a313b), rgb(0x252b34),
    rgb(0xeef1f5), rgb(0x98a2b0), rgb(0x667080), rgb(0x35c9a1), rgb(0x06201a),
    rgb(0x35c9a1), rgb(0xeab04b), rgb(0xf06a62), rgb(0xeab04b), rgb(0x123a33),
    true,
};

}  // namespace zelv

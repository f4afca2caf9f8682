#pragma once
// Colours as the drawing code computes them: 8-bit RGBA with premultiplied alpha. All tint
// arithmetic stays premultiplied; only the painter converts to straight alpha, when a colour
// is handed to Dear ImGui.
#include <cstdint>

namespace zelv {

struct Colour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    constexpr bool operator==(const Colour&) const = default;
};

// An opaque colour from 0xRRGGBB.
constexpr Colour rgb(std::uint32_t hex) {
    return Colour{static_cast<std::uint8_t>(hex >> 16), static_cast<std::uint8_t>(hex >> 8),
                  static_cast<std::uint8_t>(hex), 255};
}

// The rounding rule of all colour arithmetic: add 0.5, clamp to 0..255, truncate.
// NaN gives 0.
std::uint8_t round_channel(float value);

// All four channels times f: because alpha is premultiplied, f times as opaque.
Colour scaled(Colour c, float f);

// wa × a + wb × b per channel.
Colour mix_colour(Colour a, Colour b, float wa, float wb);

// Straight (not premultiplied) alpha, as Dear ImGui blends it.
struct StraightColour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    constexpr bool operator==(const StraightColour&) const = default;
};

// Fully transparent colours have no hue of their own and give (0, 0, 0, 0).
StraightColour to_straight(Colour c);

// A fully transparent vertex that fades towards `tint`: it keeps the tint's hue with alpha 0,
// so that interpolating in straight alpha gives the same fade as in premultiplied alpha
// (no dark fringe).
StraightColour transparent_of(Colour tint);

}  // namespace zelv

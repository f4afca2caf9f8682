/*
 * Does the channel arithmetic for premultiplied colours and converts them to straight alpha. Tints
 * pass through round_channel, which clamps before the cast because converting an out-of-range
 * float to an integer is undefined.
 */
#include "ui/colour.h"

#include <algorithm>

namespace zelv {

std::uint8_t round_channel(float value) {
    const float v = value + 0.5f;
    if (!(v >= 0.0f)) return 0;  // also NaN
    return static_cast<std::uint8_t>(std::min(v, 255.0f));
}

Colour scaled(Colour c, float f) {
    return Colour{round_channel(c.r * f), round_channel(c.g * f), round_channel(c.b * f),
                  round_channel(c.a * f)};
}

Colour mix_colour(Colour a, Colour b, float wa, float wb) {
    return Colour{round_channel(wa * a.r + wb * b.r), round_channel(wa * a.g + wb * b.g),
                  round_channel(wa * a.b + wb * b.b), round_channel(wa * a.a + wb * b.a)};
}

namespace {

// Needs a non-zero alpha. Adding alpha / 2 rounds to nearest: channel 64 at alpha 128 gives 16384
// / 128 = 128. The clamp covers a channel larger than its alpha.
std::uint8_t unpremultiply(std::uint8_t channel, std::uint8_t alpha) {
    const unsigned v = (channel * 255u + alpha / 2u) / alpha;
    return static_cast<std::uint8_t>(std::min(v, 255u));
}

}  // namespace

StraightColour to_straight(Colour c) {
    if (c.a == 0) return {};
    return StraightColour{unpremultiply(c.r, c.a), unpremultiply(c.g, c.a), unpremultiply(c.b, c.a), c.a};
}

StraightColour transparent_of(Colour tint) {
    StraightColour s = to_straight(tint);
    s.a = 0;
    return s;
}

}  // namespace zelv

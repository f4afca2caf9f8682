#pragma once
// The tray's icons, drawn in code: three strands merging into one, one colour per state,
// rendered once into 32 x 32 RGBA pixels (with pre-rendered animation frames).
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zelv {

enum class IconKind : std::uint8_t { Off = 0, Connecting = 1, Connected = 2, Alert = 3 };

inline constexpr int ICON_SIDE = 32;
inline constexpr std::size_t ICON_FRAMES = 8;

// Row-major, row 0 at the top; values 0..1.
using Coverage = std::array<float, ICON_SIDE * ICON_SIDE>;
// 32 rows of 32 pixels, top row first, each red, green, blue, alpha (not premultiplied).
using IconPixels = std::array<std::uint8_t, ICON_SIDE * ICON_SIDE * 4>;

// A point in the unit square: x from the left, y from the top.
struct IconPoint {
    float x = 0;
    float y = 0;
};

struct IconColour {
    std::uint8_t r, g, b;
};
IconColour icon_colour(IconKind kind);

// One sine period from x = 0.08 to 0.92: 25 points.
std::vector<IconPoint> sine_strand(float y0, float amplitude);
// Leaves height a at the left, meets the centre, ends at height b: 57 points.
std::vector<IconPoint> bezier_strand(float a, float b);
// 57 points along y = 0.5 from x = 0.08 to 0.92.
std::vector<IconPoint> centre_line();

// A soft-edged stroke; each pixel keeps the larger of its coverage and the stroke's.
void stroke_polyline(Coverage& buffer, std::span<const IconPoint> points, float width, float opacity);
// The mark: the two crossing strands and the centre line.
void draw_logo(Coverage& buffer, float opacity);

// The kind's colour on every pixel, alpha from the coverage.
IconPixels coverage_to_pixels(const Coverage& buffer, IconKind kind);

// Frame `frame` of `frames` (a count of 0 or 1 is the still icon).
IconPixels render_tray_icon(IconKind kind, unsigned frame, unsigned frames);

struct TrayIcons {
    IconPixels off_icon;
    IconPixels alert_icon;
    IconPixels connected_icon;  // still, with the centre dot
    std::array<IconPixels, ICON_FRAMES> connecting_frames;
    std::array<IconPixels, ICON_FRAMES> connected_frames;
};

// All nineteen icons, in the order of the fields.
TrayIcons render_tray_icons();

// Animated: frame modulo 8 of the connecting frames for Connecting, else of the connected
// frames. Still: the off icon for Off, the alert icon for Alert, else the connected icon.
const IconPixels& icon_for(const TrayIcons& icons, IconKind kind, bool animated, std::uint64_t frame);

}  // namespace zelv

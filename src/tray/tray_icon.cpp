/*
 * Draws the tray icons as coverage, one float per pixel, then colours them. Shapes are point lists
 * or distances to a point or segment; soft_inside turns a signed distance into coverage, and
 * overlapping strokes keep the larger value. render_tray_icon layers strands, dashes, dot or badge
 * on an empty buffer, and coverage_to_pixels makes RGBA of the result. render_tray_icons runs this
 * for the whole set, from which icon_for picks by reference.
 */
#include "tray/tray_icon.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zelv {

namespace {

// Lengths here are fractions of the icon's side: one pixel is 1/32 = 0.03125, and MARK_WIDTH is
// 0.115 * 32 = 3.68 pixels.
constexpr float PIXEL = 1.0f / ICON_SIDE;
constexpr float MARK_WIDTH = 0.115f;
// 15 % wider than the mark (0.115 * 1.15), so a dash also covers the soft edges of the strand
// below it.
constexpr float DASH_WIDTH = 0.13225f;
constexpr float TWO_PI = 6.28318530717958647692f;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Index 33 is column 1, row 1, and gives (1.5 / 32, 1.5 / 32) = (0.046875, 0.046875).
IconPoint pixel_centre(int index) {
    const auto column = static_cast<float>(index % ICON_SIDE);
    const auto row = static_cast<float>(index / ICON_SIDE);
    return {(column + 0.5f) * PIXEL, (row + 0.5f) * PIXEL};
}

float distance(IconPoint a, IconPoint b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

float distance_to_segment(IconPoint p, IconPoint from, IconPoint to) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float along = (p.x - from.x) * dx + (p.y - from.y) * dy;
    // The projection is clamped to the segment, which gives strokes round ends. The lower bound
    // keeps a segment of length zero from dividing by zero: t is then 0 and the distance is that
    // to its one point.
    const float t = clamp01(along / std::max(dx * dx + dy * dy, 0.000001f));
    return distance(p, {from.x + t * dx, from.y + t * dy});
}

IconPoint cubic(IconPoint p0, IconPoint p1, IconPoint p2, IconPoint p3, float t) {
    const float u = 1 - t;
    const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

// Coverage with a one-pixel soft edge, from the distance to a shape's outline (negative
// inside it).
float soft_inside(float signed_distance) { return clamp01(0.5f - signed_distance * ICON_SIDE); }

// A highlight over a run of the strand's points, moving with the phase q.
void stroke_dash(Coverage& buffer, const std::vector<IconPoint>& strand, float q) {
    const std::size_t n = strand.size();
    // Only the fraction of q counts, so start stays below n. With 57 points, q = 0.5 gives start
    // 28 and end 42; q = 0.9 gives 51 and 57, a shorter dash of 6 points.
    const auto start = static_cast<std::size_t>(static_cast<float>(n) * (q - std::trunc(q)));
    const std::size_t end = std::min(start + n / 4, n);  // cut short at the strand's end, no wrap
    // A line needs two points; a dash with fewer left at the strand's end is not drawn.
    if (end >= start + 2) {
        stroke_polyline(buffer, std::span(strand).subspan(start, end - start), DASH_WIDTH, 1.0f);
    }
}

void draw_dashes(Coverage& buffer, float p) {
    // The phases lie a third apart, so the three dashes do not run side by side. Drawn over a
    // fainter logo, they show as the brighter part.
    stroke_dash(buffer, bezier_strand(0.76f, 0.24f), p);
    stroke_dash(buffer, bezier_strand(0.24f, 0.76f), p + 1.0f / 3.0f);
    stroke_dash(buffer, centre_line(), p + 2.0f / 3.0f);
}

void draw_alert(Coverage& buffer) {
    draw_logo(buffer, 0.55f);
    const IconPoint badge{0.76f, 0.76f};
    for (int i = 0; i < ICON_SIDE * ICON_SIDE; ++i) {
        const IconPoint p = pixel_centre(i);
        // Clears a round hole in the logo before the exclamation mark goes in. The factor is 0 up
        // to about 0.274 from the badge centre and 1 from about 0.306, a ramp one pixel wide
        // around the radius 0.29.
        buffer[i] *= clamp01((distance(p, badge) - 0.29f) * ICON_SIDE + 0.5f);  // cut-out
        const float bar = distance_to_segment(p, {0.76f, 0.59f}, {0.76f, 0.79f}) - 0.065f;
        const float dot = distance(p, {0.76f, 0.93f}) - 0.07f;
        // The smaller of two signed distances describes both shapes joined, so bar and dot are
        // drawn in one step.
        buffer[i] = std::max(buffer[i], soft_inside(std::min(bar, dot)));
    }
}

}  // namespace

IconPixels coverage_to_pixels(const Coverage& buffer, IconKind kind) {
    const IconColour colour = icon_colour(kind);
    IconPixels out;
    for (int i = 0; i < ICON_SIDE * ICON_SIDE; ++i) {
        out[i * 4 + 0] = colour.r;
        out[i * 4 + 1] = colour.g;
        out[i * 4 + 2] = colour.b;
        // Coverage 0.5 gives 127.5, rounded to 128. The clamp comes before the cast because
        // converting a float outside the byte's range is undefined.
        out[i * 4 + 3] = static_cast<std::uint8_t>(std::clamp(std::round(buffer[i] * 255.0f), 0.0f, 255.0f));
    }
    return out;
}

IconColour icon_colour(IconKind kind) {
    switch (kind) {
    case IconKind::Connecting: return {0xf5, 0x9e, 0x0b};
    case IconKind::Connected: return {0x10, 0xb9, 0x81};
    case IconKind::Alert: return {0xef, 0x44, 0x44};
    case IconKind::Off: break;
    }
    return {0x8a, 0x93, 0xa6};
}

std::vector<IconPoint> sine_strand(float y0, float amplitude) {
    std::vector<IconPoint> points;
    for (int i = 0; i <= 24; ++i) {
        const float s = static_cast<float>(i) / 24.0f;
        // y grows downwards, so a positive amplitude dips first: y0 = 0.22 with 0.05 reaches 0.27
        // a quarter of the way along. A negative one mirrors the wave.
        points.push_back({s * 0.84f + 0.08f, std::sin(s * TWO_PI) * amplitude + y0});
    }
    return points;
}

std::vector<IconPoint> bezier_strand(float a, float b) {
    std::vector<IconPoint> points;
    for (int i = 0; i <= 28; ++i) {
        // The inner control points share the height of the end next to them, so the curve leaves
        // and arrives level, and the two halves meet at the centre without a kink.
        points.push_back(cubic({0.08f, a}, {0.28f, a}, {0.3f, 0.5f}, {0.5f, 0.5f}, static_cast<float>(i) / 28.0f));
    }
    // Starts at 1 because the first half already ended at the centre; a repeated point would make
    // a segment of length zero. The total is 29 + 28 = 57.
    for (int i = 1; i <= 28; ++i) {
        points.push_back(cubic({0.5f, 0.5f}, {0.7f, 0.5f}, {0.72f, b}, {0.92f, b}, static_cast<float>(i) / 28.0f));
    }
    return points;
}

std::vector<IconPoint> centre_line() {
    std::vector<IconPoint> points;
    // The last point is 0.08 + 0.015 * 56 = 0.92. The count matches bezier_strand, so dashes on
    // all three lines span equally many points.
    for (int k = 0; k <= 56; ++k) points.push_back({0.08f + 0.015f * static_cast<float>(k), 0.5f});
    return points;
}

void stroke_polyline(Coverage& buffer, std::span<const IconPoint> points, float width, float opacity) {
    if (points.size() < 2) return;
    // A segment farther than this from a pixel gives it no coverage (with a pixel to
    // spare), so only the segments whose box comes that near are measured.
    const float reach = width / 2 + 1.5f * PIXEL;
    struct Box {
        float left, top, right, bottom;
    };
    std::vector<Box> boxes;
    for (std::size_t s = 1; s < points.size(); ++s) {
        const IconPoint a = points[s - 1], b = points[s];
        boxes.push_back({std::min(a.x, b.x) - reach, std::min(a.y, b.y) - reach, std::max(a.x, b.x) + reach,
                         std::max(a.y, b.y) + reach});
    }
    for (int i = 0; i < ICON_SIDE * ICON_SIDE; ++i) {
        const IconPoint p = pixel_centre(i);
        // Stays infinite when no box holds the pixel; soft_inside then gives 0 and the buffer
        // keeps its value.
        float d = std::numeric_limits<float>::infinity();
        for (std::size_t s = 1; s < points.size(); ++s) {
            const Box& b = boxes[s - 1];
            if (p.x < b.left || p.x > b.right || p.y < b.top || p.y > b.bottom) continue;
            d = std::min(d, distance_to_segment(p, points[s - 1], points[s]));
        }
        // The nearest segment alone decides, so joints do not add up. Taking the maximum does the
        // same between strokes: crossing strands at 0.32 stay at 0.32, and a dash at 1.0 replaces
        // them.
        buffer[i] = std::max(buffer[i], soft_inside(d - width / 2) * opacity);
    }
}

void draw_logo(Coverage& buffer, float opacity) {
    stroke_polyline(buffer, bezier_strand(0.76f, 0.24f), MARK_WIDTH, opacity);
    stroke_polyline(buffer, bezier_strand(0.24f, 0.76f), MARK_WIDTH, opacity);
    stroke_polyline(buffer, centre_line(), MARK_WIDTH, opacity);
}

IconPixels render_tray_icon(IconKind kind, unsigned frame, unsigned frames) {
    Coverage buffer{};
    // A frame count of 0 would divide by zero: it shows the first frame.
    const float phase = frames == 0 ? 0.0f : static_cast<float>(frame) / static_cast<float>(frames);
    switch (kind) {
    case IconKind::Off:
        // Three parallel waves, the middle one in opposite phase.
        stroke_polyline(buffer, sine_strand(0.22f, 0.05f), MARK_WIDTH, 0.62f);
        stroke_polyline(buffer, sine_strand(0.5f, -0.05f), MARK_WIDTH, 0.62f);
        stroke_polyline(buffer, sine_strand(0.78f, 0.05f), MARK_WIDTH, 0.62f);
        break;
    case IconKind::Connecting:
        draw_logo(buffer, 0.32f);
        draw_dashes(buffer, phase);
        break;
    case IconKind::Connected:
        if (frames < 2) {
            draw_logo(buffer, 1.0f);
            for (int i = 0; i < ICON_SIDE * ICON_SIDE; ++i) {
                // The dot's radius of 0.1 exceeds half the mark's width, 0.0575, so it stands out
                // from the strands meeting there.
                buffer[i] = std::max(buffer[i], soft_inside(distance(pixel_centre(i), {0.5f, 0.5f}) - 0.1f));
            }
        } else {
            draw_logo(buffer, 0.72f);
            draw_dashes(buffer, phase);
        }
        break;
    case IconKind::Alert:
        draw_alert(buffer);
        break;
    }
    return coverage_to_pixels(buffer, kind);
}

TrayIcons render_tray_icons() {
    TrayIcons icons;
    icons.off_icon = render_tray_icon(IconKind::Off, 0, 1);
    icons.alert_icon = render_tray_icon(IconKind::Alert, 0, 1);
    // The frame count of 1 selects the still form with the dot; Off and Alert look the same for
    // any count.
    icons.connected_icon = render_tray_icon(IconKind::Connected, 0, 1);
    for (unsigned k = 0; k < ICON_FRAMES; ++k) {
        icons.connecting_frames[k] = render_tray_icon(IconKind::Connecting, k, ICON_FRAMES);
    }
    for (unsigned k = 0; k < ICON_FRAMES; ++k) {
        icons.connected_frames[k] = render_tray_icon(IconKind::Connected, k, ICON_FRAMES);
    }
    return icons;
}

// The reference points into icons, which must outlive it. TrayImages also relies on equal choices
// giving the same address, so returning a copy would break its lookup.
const IconPixels& icon_for(const TrayIcons& icons, IconKind kind, bool animated, std::uint64_t frame) {
    if (animated) {
        const auto& frames = kind == IconKind::Connecting ? icons.connecting_frames : icons.connected_frames;
        return frames[frame % ICON_FRAMES];
    }
    switch (kind) {
    case IconKind::Off: return icons.off_icon;
    case IconKind::Alert: return icons.alert_icon;
    case IconKind::Connecting:
    case IconKind::Connected: break;
    }
    return icons.connected_icon;
}

}  // namespace zelv

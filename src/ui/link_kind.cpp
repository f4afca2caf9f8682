/*
 * Looks up a connection kind's name and colour, and draws its icon from plain strokes and fills.
 * The icon code reduces the square to its centre and a unit of 1/24 of its width, and hands both
 * to one helper per kind. The helpers give their offsets in that unit from the centre, with y
 * growing downwards, so a 48-point square doubles every offset.
 */
#include "ui/link_kind.h"

#include <array>
#include <numbers>

#include "ui/kit.h"

namespace zelv {

std::string_view kind_name(LinkKind kind) {
    // There is no default case: unknown, and a value that no case names, both reach the return
    // below the switch.
    switch (kind) {
        case LinkKind::ethernet: return "Ethernet";
        case LinkKind::wifi: return "Wi-Fi";
        case LinkKind::cellular: return "Cellular";
        case LinkKind::unknown: break;
    }
    return "Network";
}

Colour kind_colour(LinkKind kind, const Palette& palette) {
    switch (kind) {
        case LinkKind::ethernet: return palette.is_dark ? rgb(0x6aa5ff) : rgb(0x2f6fdb);
        case LinkKind::wifi: return palette.accent;
        case LinkKind::cellular: return palette.is_dark ? rgb(0xc08cff) : rgb(0x8a4fd8);
        case LinkKind::unknown: break;
    }
    return palette.text_muted;
}

namespace {

constexpr float PI = std::numbers::pi_v<float>;

void ethernet(Painter& p, ImVec2 c, float u, Colour colour) {
    // Nine points for eight corners: the first is repeated at the end because the polyline is
    // drawn open.
    static const std::array<ImVec2, 9> PORT{{{-9, -8}, {9, -8}, {9, 5}, {6, 5}, {6, 8}, {-6, 8}, {-6, 5}, {-9, 5}, {-9, -8}}};
    std::array<ImVec2, PORT.size()> outline;
    for (std::size_t i = 0; i < PORT.size(); ++i) outline[i] = c + PORT[i] * u;
    p.polyline(outline, 1.8f * u, colour);
    for (const float x : {-3.6f, 0.0f, 3.6f}) p.line(c + ImVec2(x, -4.5f) * u, c + ImVec2(x, -0.5f) * u, 1.8f * u, colour);
}

void wifi(Painter& p, ImVec2 c, float u, Colour colour) {
    const ImVec2 base = c + ImVec2(0, 6.5f) * u;
    // The arcs run from -135 to -45 degrees, which is upwards as y grows down. The largest reaches
    // 6.5 - 16 = -9.5 units, inside the square's 12.
    for (const float radius : {6.0f, 11.0f, 16.0f}) {
        p.polyline(arc_points(base.x, base.y, radius * u, -3 * PI / 4, -PI / 4), 1.9f * u, colour);
    }
    p.circle_fill(base, 1.8f * u, colour);
}

void cellular(Painter& p, ImVec2 c, float u, Colour colour) {
    constexpr std::array<float, 4> HEIGHTS{5, 9, 13, 16};
    for (std::size_t i = 0; i < HEIGHTS.size(); ++i) {
        // Bars are 3.2 wide with gaps of 1.8, so they start at -9.1, -4.1, 0.9 and 5.9. The last
        // ends at 9.1, which centres the row.
        const float left = -9.1f + static_cast<float>(i) * (3.2f + 1.8f);
        p.rect_fill(Rect{c + ImVec2(left, 8 - HEIGHTS[i]) * u, c + ImVec2(left + 3.2f, 8) * u}, 1, colour);
    }
}

void unknown(Painter& p, ImVec2 c, float u, Colour colour) {
    constexpr float R = 8.5f;
    p.circle_stroke(c, R * u, 1.8f * u, colour);
    p.line(c + ImVec2(-R, 0) * u, c + ImVec2(R, 0) * u, 1.8f * u, colour);
    std::array<ImVec2, 33> meridian;
    for (std::size_t i = 0; i < meridian.size(); ++i) {
        // The modulo turns index 32 back into angle 0, so the last point equals the first and the
        // open polyline closes exactly.
        const ImVec2 d = direction(2 * PI * static_cast<float>(i % 32) / 32);
        meridian[i] = c + ImVec2(0.45f * R * d.x, R * d.y) * u;
    }
    p.polyline(meridian, 1.8f * u, colour);
}

}  // namespace

void draw_link_kind_icon(Painter& painter, Rect square, LinkKind kind, Colour colour) {
    const float u = square.width() / 24;
    const ImVec2 c = square.centre();
    switch (kind) {
        case LinkKind::ethernet: return ethernet(painter, c, u, colour);
        case LinkKind::wifi: return wifi(painter, c, u, colour);
        case LinkKind::cellular: return cellular(painter, c, u, colour);
        case LinkKind::unknown: break;
    }
    unknown(painter, c, u, colour);
}

}  // namespace zelv

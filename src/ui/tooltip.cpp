// The frame's tooltip, drawn by us on top of everything: Dear ImGui 1.86 has neither a hover
// delay nor shadows, and its tooltips follow only the pointer.
#include <algorithm>
#include <array>
#include <numbers>

#include "ui/ui.h"

namespace zelv {

namespace {

constexpr float PADDING = 8;
constexpr float CORNER_RADIUS = 10;
const ImVec2 SHADOW_OFFSET{0, 6};
constexpr float SHADOW_BLUR = 18;
constexpr int CORNER_STEPS = 8;
// Both ends of each quarter arc are kept, so a corner has 9 points and the contour 36.
constexpr int CONTOUR_POINTS = 4 * (CORNER_STEPS + 1);

// The outline of a rounded rectangle, clockwise from the top-left corner.
std::array<ImVec2, CONTOUR_POINTS> rounded_contour(Rect r, float radius) {
    // Limits the radius to half the shorter side, so opposite arcs cannot cross; a negative radius
    // becomes 0, a square corner.
    radius = std::clamp(radius, 0.0f, std::min(r.width(), r.height()) / 2);
    const std::array<ImVec2, 4> centres{
        ImVec2(r.min.x + radius, r.min.y + radius), ImVec2(r.max.x - radius, r.min.y + radius),
        ImVec2(r.max.x - radius, r.max.y - radius), ImVec2(r.min.x + radius, r.max.y - radius)};
    std::array<ImVec2, CONTOUR_POINTS> out;
    int n = 0;
    for (int corner = 0; corner < 4; ++corner) {
        // The arcs start at pi, 1.5 pi, 2 pi and 2.5 pi, and each sweeps a quarter turn. The
        // straight edges need no points of their own: they join one arc's end to the next one's
        // start.
        const float start = std::numbers::pi_v<float> * (1.0f + 0.5f * static_cast<float>(corner));
        for (int k = 0; k <= CORNER_STEPS; ++k) {
            const float a = start + std::numbers::pi_v<float> * 0.5f * static_cast<float>(k) / CORNER_STEPS;
            out[static_cast<std::size_t>(n++)] = centres[static_cast<std::size_t>(corner)] +
                                                 direction(a) * radius;
        }
    }
    return out;
}

// A soft shadow: solid inside the box shrunk by half the blur, fading to nothing at the box
// grown by half the blur.
void soft_shadow(Painter& p, Rect box, float radius, float blur, Colour colour) {
    // Shrinking by more than half a side would turn the inner box inside out. With a blur of 18
    // and a roomy box this is 9, so a corner radius of 10 gives 1 inside and 19 outside.
    const float half = std::min({blur / 2, box.width() / 2, box.height() / 2});
    const auto inner = rounded_contour(box.expanded(-half), radius - half);
    const auto outer = rounded_contour(box.expanded(blur / 2), radius + blur / 2);
    // Vertex 0 is the centre, then come the 36 inner points, then the 36 outer ones. Both contours
    // run in the same order, so point i of one faces point i of the other.
    std::array<MeshVertex, 1 + 2 * CONTOUR_POINTS> v;
    std::array<std::uint16_t, 3 * CONTOUR_POINTS + 6 * CONTOUR_POINTS> idx;
    v[0] = {box.centre(), colour};
    for (int i = 0; i < CONTOUR_POINTS; ++i) {
        v[static_cast<std::size_t>(1 + i)] = {inner[static_cast<std::size_t>(i)], colour};
        v[static_cast<std::size_t>(1 + CONTOUR_POINTS + i)] = {outer[static_cast<std::size_t>(i)], Colour{}};
    }
    std::size_t n = 0;
    for (int i = 0; i < CONTOUR_POINTS; ++i) {
        // The modulo closes the ring: for i = 35, a is 36, b is 1, oa is 72 and ob is 37. Each
        // step adds one triangle of the solid fan and two of the fading band.
        const auto a = static_cast<std::uint16_t>(1 + i);
        const auto b = static_cast<std::uint16_t>(1 + (i + 1) % CONTOUR_POINTS);
        const auto oa = static_cast<std::uint16_t>(a + CONTOUR_POINTS);
        const auto ob = static_cast<std::uint16_t>(b + CONTOUR_POINTS);
        for (const std::uint16_t k : {std::uint16_t{0}, a, b, a, b, ob, a, ob, oa}) idx[n++] = k;
    }
    p.mesh(v, idx, colour);
}

}  // namespace

// Called by end_frame once the widgets have settled tip_; the foreground list puts it above every
// window.
void Ui::draw_tooltip() {
    const ImGuiIO& io = ImGui::GetIO();
    Painter p(ImGui::GetForegroundDrawList(), fonts_, log_);
    const FontId font = proportional(12);
    const ImVec2 text_size = p.measure(font, tip_.text, TOOLTIP_MAX_WIDTH);
    const ImVec2 size = text_size + ImVec2(2 * PADDING, 2 * PADDING);
    const ImVec2 display = io.DisplaySize;
    ImVec2 pos = tip_.by_pointer ? io.MousePos + ImVec2(14, 18) : ImVec2(tip_.anchor.min.x, tip_.anchor.max.y + 6);
    // Near the bottom edge it flips above. In a display 600 high, a 30 high tooltip for a widget
    // spanning y 560 to 590 would start at 596, so it moves to 524.
    if (pos.y + size.y > display.y - 4) {
        pos.y = tip_.by_pointer ? io.MousePos.y - size.y - 8 : tip_.anchor.min.y - size.y - 6;
    }
    // The left limit is applied last, so a tooltip wider than the display keeps its start visible
    // and overflows on the right.
    pos.x = std::max(4.0f, std::min(pos.x, display.x - size.x - 4));
    pos.y = std::max(4.0f, pos.y);
    const Rect box = Rect::from_size(pos, size);
    const Colour shadow{0, 0, 0, static_cast<std::uint8_t>(palette_.is_dark ? 110 : 32)};
    soft_shadow(p, Rect{box.min + SHADOW_OFFSET, box.max + SHADOW_OFFSET}, CORNER_RADIUS, SHADOW_BLUR, shadow);
    p.rect_fill(box, CORNER_RADIUS, palette_.card);
    p.rect_stroke(box, CORNER_RADIUS, 1, palette_.border, StrokeAlign::inside);
    p.measured_text(pos + ImVec2(PADDING, PADDING), text_size, font, tip_.colour, tip_.text, TOOLTIP_MAX_WIDTH);
}

}  // namespace zelv

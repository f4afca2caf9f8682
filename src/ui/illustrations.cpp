// The halo behind the pictures, and the empty state with its plug.
#include <array>
#include <cstdint>
#include <numbers>

#include "ui/braid_scene.h"
#include "ui/kit.h"

namespace zelv {

// Builds a fan of 48 triangles around the centre vertex, with rim points 7.5° apart. The fade
// comes from interpolating between the coloured centre and the transparent rim.
void draw_glow_ellipse(Painter& painter, float cx, float cy, float rx, float ry, Colour colour) {
    constexpr std::size_t RIM = 48;
    std::array<MeshVertex, 1 + RIM> vertices;
    std::array<std::uint16_t, 3 * RIM> indices;
    vertices[0] = {ImVec2(cx, cy), colour};
    for (std::size_t k = 0; k < RIM; ++k) {
        const ImVec2 d = direction(static_cast<float>(k) * 7.5f * std::numbers::pi_v<float> / 180);
        vertices[1 + k] = {ImVec2(cx + rx * d.x, cy + ry * d.y), Colour{}};
        indices[3 * k] = 0;
        indices[3 * k + 1] = static_cast<std::uint16_t>(1 + k);
        // The modulo closes the fan: for k = 47 it yields rim vertex 1 again instead of index 49,
        // which is past the end.
        indices[3 * k + 2] = static_cast<std::uint16_t>(1 + (k + 1) % RIM);
    }
    painter.mesh(vertices, indices, colour);
}

void draw_plug_illustration(Painter& painter, Rect rect, const Palette& palette) {
    const ImVec2 c = rect.centre();
    const Colour faint = palette.text_faint;
    // Painted first so that the plug lies over it. In a row 90 high the vertical radius is 63, so
    // the halo reaches 18 beyond the row above and below.
    draw_glow_ellipse(painter, c.x, c.y, 0.4f * rect.width(), 0.7f * rect.height(), scaled(palette.accent_soft, 0.7f));
    // Only the cable's start is tied to the rectangle's left edge; the other points hang off the
    // centre. A wider row therefore stretches the cable while plug and socket keep their size. It
    // ends at c.x - 40, where the plug body begins.
    const auto cable = cubic_bezier(ImVec2(rect.min.x + 40, c.y + 14), c + ImVec2(-90, 34), c + ImVec2(-90, -20), c + ImVec2(-40, 0));
    painter.polyline(cable, 3, faint);
    painter.rect_fill(Rect{c + ImVec2(-40, -12), c + ImVec2(-14, 12)}, 5, faint);
    painter.rect_fill(Rect{c + ImVec2(-14, -8), c + ImVec2(-4, -4)}, 1, faint);
    painter.rect_fill(Rect{c + ImVec2(-14, 4), c + ImVec2(-4, 8)}, 1, faint);
    const Rect socket{c + ImVec2(26, -22), c + ImVec2(70, 22)};
    painter.rect_fill(socket, 10, palette.card);
    painter.rect_stroke(socket, 10, 1.5f, faint, StrokeAlign::inside);
    painter.circle_fill(c + ImVec2(42, -6), 2.4f, faint);
    painter.circle_fill(c + ImVec2(42, 6), 2.4f, faint);
    // The gap: three marks 8 long around x = cx + 6, the outer two tilted 20° away.
    const Colour gap = scaled(palette.warn, 0.8f);
    // The tilted marks are centred 14 above and below the middle: half a length of 4 at 20° spans
    // 3.76 across and 1.37 down, hence x from 6 - 3.76 = 2.24 to 9.76.
    painter.line(c + ImVec2(2.24f, -12.63f), c + ImVec2(9.76f, -15.37f), 2, gap);
    painter.line(c + ImVec2(2, 0), c + ImVec2(10, 0), 2, gap);
    painter.line(c + ImVec2(2.24f, 12.63f), c + ImVec2(9.76f, 15.37f), 2, gap);
}

void draw_no_connections(Ui& ui, const Palette& palette) {
    const Rect row = ui.take_row(90);
    Painter painter = ui.painter();
    draw_plug_illustration(painter, row, palette);
    ui.space(6);
    draw_heading(ui, "no-connections-title", "No connections found yet", semi(14), palette.text);
    ui.space(4);
    draw_heading(ui, "no-connections-hint", "Plug in a cable, join Wi-Fi or attach a phone, and it shows up here.",
                 proportional(12), palette.text_muted);
}

}  // namespace zelv

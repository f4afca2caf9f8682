/*
 * Draws the title row with the theme switch at its right edge and reports a wanted change. The
 * first overload stores nothing and returns a value only on a click; the second turns that value
 * into the App's theme choice, leaving it untouched in other frames.
 */
#include <array>
#include <numbers>

#include "app/app.h"
#include "ui/kit.h"

namespace zelv {

std::optional<bool> draw_header(Ui& ui, const Palette& palette) {
    const WidgetId row_id = ui.make_id("header");
    const Rect row = ui.take_row(28);
    Painter painter = ui.painter();
    const float cy = row.centre().y;
    text_at(painter, ImVec2(row.min.x, cy), Anchor::left_centre, "Zelvane", semi(16), palette.text);

    const Rect square = Rect::around(ImVec2(row.max.x - 14, cy), ImVec2(28, 28));
    const Interaction r = ui.interact(derive_id(row_id, "theme-switch"), square, Sense::click, Role::button,
                                   "Switch between light and dark");
    if (r.hovered) painter.rect_fill(square, 10, palette.sunken);
    const ImVec2 c = square.centre();
    painter.circle_stroke(c, 7.5f, 1.5f, palette.text_muted);
    // The right half of the disc, top to bottom.
    std::array<ImVec2, 21> half;
    for (std::size_t i = 0; i < half.size(); ++i) {
        const float t = static_cast<float>(i) * 9.0f * std::numbers::pi_v<float> / 180.0f;
        const ImVec2 d = direction(t);
        // Swapping sine and cosine starts the 9° steps at the top: i = 0 gives (c.x, c.y - 7.5), i
        // = 10 the rightmost point and i = 20 the bottom. The fill closes the shape along the
        // vertical diameter.
        half[i] = ImVec2(c.x + 7.5f * d.y, c.y - 7.5f * d.x);
    }
    painter.convex_fill(half, palette.text_muted);
    draw_focus_ring(painter, r, square, 10, palette.accent);
    hover_text(ui, r, "Switch between light and dark.", palette.text);
    if (r.clicked) return !palette.is_dark;
    return std::nullopt;
}

void draw_header(App& app, Ui& ui, const Palette& palette) {
    if (const auto dark = draw_header(ui, palette)) app.theme_choice = *dark ? ThemeChoice::Dark : ThemeChoice::Light;
}

}  // namespace zelv

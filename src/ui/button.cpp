/*
 * Draws a full-width button 48 high and hands the caller its interaction. The row is taken and
 * registered before painting, because the hover result drives the fade that picks the fill. Each
 * style then paints its fill under its text, and the focus ring goes on last.
 */
#include <numbers>

#include "ui/kit.h"

namespace zelv {

Interaction draw_button(Ui& ui, const Palette& palette, std::string_view salt, std::string_view text,
                        ButtonStyle style, float spin_phase) {
    const Rect rect = ui.take_row(48);
    const WidgetId id = ui.make_id(salt);
    const bool busy = style == ButtonStyle::Busy;
    Interaction r = ui.interact(id, rect, busy ? Sense::hover : Sense::click, Role::button, text, {.enabled = !busy});
    const float h = ui.animate_bool(id, r.hovered, HOVER_FADE);
    Painter painter = ui.painter();
    const ImVec2 c = rect.centre();
    const FontId font = semi(16);
    switch (style) {
        case ButtonStyle::Primary:
            // Scaling lowers alpha along with the hue, so at full hover (h = 1) an opaque accent
            // drops to alpha 224 and the background shows through slightly.
            painter.rect_fill(rect, 10, scaled(palette.accent, 1.0f - 0.12f * h));
            text_at(painter, c, Anchor::centre_centre, text, font, palette.on_accent);
            break;
        case ButtonStyle::Secondary:
            painter.rect_fill(rect, 10, h > 0 ? palette.sunken : palette.card);
            painter.rect_stroke(rect, 10, 1, palette.border, StrokeAlign::inside);
            text_at(painter, c, Anchor::centre_centre, text, font, palette.text);
            break;
        case ButtonStyle::Busy: {
            painter.rect_fill(rect, 10, scaled(palette.accent, 0.22f));
            // Text and spinner centred together: the text moves right to make room.
            const ImVec2 size = painter.measure(font, text);
            // With text 100 wide, the text spans c.x - 38 to c.x + 62 and the spinner's circle
            // starts at c.x - 63, which balances the pair around the centre.
            const ImVec2 pos(c.x - size.x / 2 + 12, c.y - size.y / 2);
            painter.measured_text(pos, size, font, palette.text, text);
            const ImVec2 spinner(pos.x - 18, c.y);
            painter.circle_stroke(spinner, 7, 2, scaled(palette.accent, 0.3f));
            const float a0 = spin_phase * 2 * std::numbers::pi_v<float>;
            const auto arc = arc_points(spinner.x, spinner.y, 7, a0, a0 + 1.9f);
            painter.polyline(arc, 2, palette.accent);
            break;
        }
    }
    draw_focus_ring(painter, r, rect, 10, palette.accent);
    return r;
}

}  // namespace zelv

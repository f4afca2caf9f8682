// The small controls: the text button and the form row's information icon.
#include <string>

#include "ui/kit.h"

namespace zelv {

Response draw_text_button(Ui& ui, Colour colour, std::string_view text) {
    const FontId font = semi(12);
    Painter painter = ui.painter();
    const ImVec2 size = painter.measure(font, text);
    const Rect area = ui.take(size.x + 8, size.y + 10);
    const Response r = ui.interact(ui.make_id(text), area, Sense::click, Role::button, text);
    const Rect drawn = text_at(painter, area.centre(), Anchor::centre_centre, text, font, colour);
    if (r.hovered) {
        painter.line(ImVec2(drawn.min.x, drawn.max.y + 1), ImVec2(drawn.max.x, drawn.max.y + 1), 1, colour);
    }
    draw_focus_ring(painter, r, area, 4, colour);
    return r;
}

Response draw_about_row(Ui& ui, const Palette& palette, std::string_view label, std::string_view id_salt,
                        std::string_view explanation) {
    const WidgetId icon_id = ui.make_id(id_salt);
    const Rect row = ui.take_row(18);
    Painter painter = ui.painter();
    const float cy = row.centre().y;
    const Rect drawn = text_at(painter, ImVec2(row.min.x, cy), Anchor::left_centre, label, semi(12), palette.text_muted);
    const ImVec2 c(drawn.max.x + 14, cy);
    const Rect area = Rect::around(c, ImVec2(18, 18));
    const Response r = ui.interact(icon_id, area, Sense::focus, Role::label, std::string("About ").append(label));
    const Colour colour = r.hovered || r.focused ? palette.accent : palette.text_faint;
    painter.circle_stroke(c, 7, 1.2f, colour);
    painter.circle_fill(ImVec2(c.x, c.y - 3), 1, colour);
    painter.line(ImVec2(c.x, c.y - 1), ImVec2(c.x, c.y + 3.5f), 1.4f, colour);
    draw_focus_ring(painter, r, area, 9, palette.accent);
    hover_text(ui, r, explanation, palette.text);
    ui.space(6);
    return r;
}

}  // namespace zelv

// The small controls: the text button, the hyperlink and the form row's information icon.
#include <string>

#include "ui/kit.h"

namespace zelv {

namespace {

// Text in a clickable area `padding` larger, underlined under the pointer.
Interaction draw_text_control(Ui& ui, Colour colour, std::string_view salt, std::string_view text, FontId font,
                              ImVec2 padding, Role role) {
    Painter painter = ui.painter();
    const ImVec2 size = painter.measure(font, text);
    // The padding is the total for both sides: ImVec2(8, 10) adds 4 left and right and 5 above and
    // below. The area is taken from the layout at that size, so neighbours keep clear of the
    // clickable margin too.
    const Rect area = ui.take(size.x + padding.x, size.y + padding.y);
    const Interaction r = ui.interact(ui.make_id(salt), area, Sense::click, role, text);
    const Rect drawn = text_at(painter, area.centre(), Anchor::centre_centre, text, font, colour);
    if (r.hovered) {
        // The underline follows the drawn text's rectangle, not the padded area, and sits 1 below
        // it.
        painter.line(ImVec2(drawn.min.x, drawn.max.y + 1), ImVec2(drawn.max.x, drawn.max.y + 1), 1, colour);
    }
    draw_focus_ring(painter, r, area, 4, colour);
    return r;
}

}  // namespace

Interaction draw_text_button(Ui& ui, Colour colour, std::string_view salt, std::string_view text) {
    return draw_text_control(ui, colour, salt, text, semi(12), ImVec2(8, 10), Role::button);
}

Interaction draw_link(Ui& ui, Colour colour, std::string_view salt, std::string_view text, FontId font,
                      std::string_view url, LinkOpener& opener) {
    const Interaction r = draw_text_control(ui, colour, salt, text, font, ImVec2(4, 6), Role::link);
    if (r.hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    // The url goes to the opener only in a frame that reports a click; the interaction is still
    // returned, so a caller can react as well.
    if (r.clicked) opener.open(url);
    return r;
}

Interaction draw_about_row(Ui& ui, const Palette& palette, std::string_view salt, std::string_view label,
                           std::string_view explanation) {
    const WidgetId icon_id = ui.make_id(salt);
    const Rect row = ui.take_row(18);
    Painter painter = ui.painter();
    const float cy = row.centre().y;
    const Rect drawn = text_at(painter, ImVec2(row.min.x, cy), Anchor::left_centre, label, semi(12), palette.text_muted);
    // The icon's place depends on the measured label, so the label is drawn first. The centre 14
    // to the right leaves a gap of 7 before the circle of radius 7, and of 5 before the 18-wide
    // area.
    const ImVec2 c(drawn.max.x + 14, cy);
    const Rect area = Rect::around(c, ImVec2(18, 18));
    // The icon takes focus but no click, so the explanation can be reached by keyboard as well as
    // by pointer.
    const Interaction r = ui.interact(icon_id, area, Sense::focus, Role::label, std::string("About ").append(label));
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

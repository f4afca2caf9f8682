// The small pieces every widget uses: focus ring, tooltips, explained areas, names.
#include "ui/kit.h"

namespace zelv {

void draw_focus_ring(Painter& painter, const Interaction& widget, Rect rect, float corner_radius, Colour colour) {
    if (widget.focused) painter.rect_stroke(rect, corner_radius, 2, colour, StrokeAlign::outside);
}

void hover_text(Ui& ui, const Interaction& widget, std::string_view text, Colour colour) {
    ui.tooltip(widget, text, colour);
}

Interaction explain_rect(Ui& ui, Rect rect, std::string_view salt, std::string_view accessible_text,
                         std::string_view tooltip, Colour tooltip_colour, Colour focus_colour) {
    // The ring is stroked outside this grown area, leaving a clear margin of 2 around the value. A
    // value 40 by 16 responds over 44 by 20.
    const Rect area = rect.expanded(2);
    const Interaction r = ui.interact(ui.make_id(salt), area, Sense::focus, Role::label, accessible_text);
    Painter p = ui.painter();
    draw_focus_ring(p, r, area, 4, focus_colour);
    hover_text(ui, r, tooltip, tooltip_colour);
    return r;
}

// The id must be the one the widget registered with, so a caller has to make it from the same salt
// in the same id scope.
void accessibility_label(Ui& ui, WidgetId id, std::string_view text) { ui.set_accessible_name(id, text); }

}  // namespace zelv

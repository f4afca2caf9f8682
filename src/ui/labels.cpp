// Headings, section titles and detail cards: text in rows, no input.
#include <cmath>
#include <string>

#include "ui/kit.h"

namespace zelv {

// Measures the text first, so the space it takes already has the wrapped height, then draws with
// that same size and skips a second layout. An outer centring scope changes only how the lines are
// placed, not the space taken.
void draw_heading(Ui& ui, std::string_view salt, std::string_view text, FontId font, Colour colour) {
    Painter painter = ui.painter();
    const float width = ui.available_width();
    const ImVec2 size = painter.measure(font, text, width);
    // The height is rounded to the nearest 1/32 point: 17.03 becomes 545 / 32 = 17.03125.
    const Rect rect = ui.take(size.x, std::round(size.y * 32) / 32);
    if (ui.centred()) {
        painter.measured_centred_text(rect.min, size, font, colour, text, width);
    } else {
        painter.measured_text(rect.min, size, font, colour, text, width);
    }
    ui.interact(ui.make_id(salt), rect, Sense::hover, Role::label, text);
}

// Title and note share one centre line in a fixed row of 18 points. Neither is wrapped.
void draw_section(Ui& ui, Colour title_colour, Colour note_colour, std::string_view salt, std::string_view title,
                  std::optional<std::string_view> note) {
    const Rect row = ui.take_row(18);
    ui.interact(ui.make_id(salt), row, Sense::hover, Role::label, title);
    Painter painter = ui.painter();
    const float cy = row.centre().y;
    text_at(painter, ImVec2(row.min.x, cy), Anchor::left_centre, title, semi(16), title_colour);
    if (note) text_at(painter, ImVec2(row.max.x, cy), Anchor::right_centre, *note, proportional(12), note_colour);
    ui.space(10);
}

// Each row's id is derived from the card's id and the row's label. An empty span still draws the
// frame.
void draw_detail_card(Ui& ui, const Palette& palette, std::string_view salt, std::span<const DetailRow> rows) {
    const WidgetId card = ui.make_id(salt);
    ui.begin_framed(FrameStyle{16, 16, palette.card, 1, palette.border});
    std::string name;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Gaps go between rows only: three rows take 3 * 18 + 2 * 10 = 74 points inside the
        // padding.
        if (i > 0) ui.space(10);
        const Rect row = ui.take_row(18);
        Painter painter = ui.painter();
        const float cy = row.centre().y;
        text_at(painter, ImVec2(row.min.x, cy), Anchor::left_centre, rows[i].label, proportional(12), palette.text_muted);
        text_at(painter, ImVec2(row.max.x, cy), Anchor::right_centre, rows[i].value, semi(14), palette.text);
        // The hover label joins both ends of the row, as in "Server: name"; the string is reused
        // from row to row.
        name.assign(rows[i].label).append(": ").append(rows[i].value);
        ui.interact(derive_id(card, rows[i].label), row, Sense::hover, Role::label, name);
    }
    ui.end_framed();
}

}  // namespace zelv

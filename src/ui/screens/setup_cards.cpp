/*
 * Builds the contents of two notice cards from one shared layout. Each card lists its text lines,
 * draw_icon_row measures and draws them and hands back the free icon area, and the card paints its
 * icon there. The frame around a card is the caller's work. The lines hold views, so the strings
 * behind them must live until the row is drawn.
 */
#include "ui/screens/setup_cards.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "ui/kit.h"

namespace zelv {

namespace {

// One line of text with its look. The salt makes the id of the line's accessible label, so it must
// differ between the lines of a row.
struct ColumnLine {
    std::string_view salt;
    std::string_view text;
    FontId font;
    Colour colour;
};

// One row: an icon area, then a column of lines 4 apart, the two centred on each other (as in
// the problem cards). Returns the icon area for the caller to paint.
Rect draw_icon_row(Ui& ui, ImVec2 icon_size, std::span<const ColumnLine> lines) {
    Painter painter = ui.painter();
    const float width = ui.available_width();
    // Keeps the wrapping width positive when the card is narrower than the icon.
    const float column_width = std::max(1.0f, width - icon_size.x);
    std::vector<ImVec2> sizes;
    sizes.reserve(lines.size());
    float column_height = 0;
    for (const ColumnLine& line : lines) {
        sizes.push_back(painter.measure(line.font, line.text, column_width));
        // The size is already stored, so a count above 1 means there is a line before this one:
        // gaps fall between lines, not above the first.
        column_height += (sizes.size() > 1 ? 4 : 0) + sizes.back().y;
    }
    const float row_height = std::max(icon_size.y, column_height);
    const Rect row = ui.take(width, row_height);
    ImVec2 pos(row.min.x + icon_size.x, row.min.y + (row_height - column_height) / 2);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ColumnLine& line = lines[i];
        // Takes the size and wrapping width from the first pass, so the drawn lines fill just the
        // height that was reserved.
        const Rect drawn = painter.measured_text(pos, sizes[i], line.font, line.colour, line.text, column_width);
        ui.interact(ui.make_id(line.salt), drawn, Sense::hover, Role::label, line.text);
        pos.y = drawn.max.y + 4;
    }
    return Rect::from_size(ImVec2(row.min.x, row.min.y + (row_height - icon_size.y) / 2), icon_size);
}

// Two chain links.
void paint_invite_icon(Painter& painter, ImVec2 corner, Colour colour) {
    // The links span 1 to 14 and 10 to 23 across, and the overlap of 4 makes them look joined.
    painter.rect_stroke(Rect{corner + ImVec2(1, 8), corner + ImVec2(14, 16)}, 4, 1.8f, colour, StrokeAlign::centred);
    painter.rect_stroke(Rect{corner + ImVec2(10, 8), corner + ImVec2(23, 16)}, 4, 1.8f, colour, StrokeAlign::centred);
}

// A shield with a check mark.
void paint_service_icon(Painter& painter, ImVec2 corner, Colour colour) {
    const ImVec2 c = corner + ImVec2(11, 13);
    // Offsets from the centre reach 9 sideways and 11 up and down, so the outline runs from 2 to
    // 20 across and 2 to 24 down, inside the 26 high icon area.
    const std::array<ImVec2, 8> shield{c + ImVec2(0, -11), c + ImVec2(9, -8),  c + ImVec2(9, 1),   c + ImVec2(6, 7),
                                       c + ImVec2(0, 11),  c + ImVec2(-6, 7), c + ImVec2(-9, 1), c + ImVec2(-9, -8)};
    painter.polyline(shield, 2, colour, true);
    const std::array<ImVec2, 3> check{c + ImVec2(-4.6f, -0.2f), c + ImVec2(-1.3f, 3.1f), c + ImVec2(4.8f, -3.9f)};
    painter.polyline(check, 2.2f, colour);
}

}  // namespace

void draw_invite_card(Ui& ui, const Palette& palette, std::string_view server, const std::optional<std::string>& name) {
    const FontId small = proportional(12);
    // Declared before the lines because one of them views this string; a temporary there would
    // leave the view dangling.
    const std::string for_name = name ? "For " + *name : std::string();
    std::vector<ColumnLine> lines{{"invite-heading", "Your invitation", small, palette.text_muted},
                                  {"invite-server", server, semi(14), palette.text}};
    if (name) lines.push_back({"invite-name", for_name, small, palette.text_muted});
    lines.push_back({"invite-trust", "Press Connect if you trust who sent it.", small, palette.text_muted});
    // The icon is drawn 23 wide in an area of 32, which leaves a gap of 9 before the text.
    const Rect icon = draw_icon_row(ui, ImVec2(32, 24), lines);
    Painter painter = ui.painter();
    paint_invite_icon(painter, icon.min, palette.accent);
}

void draw_service_card(Ui& ui, const Palette& palette, bool no_access) {
    const std::string_view title = no_access ? "Zelvane needs to let this account in" : "Zelvane needs one small helper";
    const std::string_view sentence =
        no_access ? "Your computer asks for your password once, then remembers."
                  : "It runs in the background to set up your connection. Your computer asks for your password once.";
    const std::array<ColumnLine, 2> lines{{{"service-title", title, semi(14), palette.text},
                                           {"service-sentence", sentence, proportional(12), palette.text_muted}}};
    const Rect icon = draw_icon_row(ui, ImVec2(32, 26), lines);
    Painter painter = ui.painter();
    paint_service_icon(painter, icon.min, palette.warn);
}

}  // namespace zelv

/*
 * Lays the mode cards out two by two and sends the mode of a clicked one to the service. The grid
 * works out each rectangle; the card registers its click area, paints itself and returns whether
 * it was chosen. The command goes out after the loops, and the selection is read from the status,
 * so the outline moves only when the status carries the new mode.
 */
#include "ui/screens/mode_grid.h"

#include <optional>

#include "app/app.h"
#include "backend/enum_words.h"
#include "ui/kit.h"

namespace zelv {

namespace {

constexpr float CARD_HEIGHT = 72;
constexpr float GAP = 10;

// One card: clickable, named by its title, selected while the service reports its mode.
bool draw_mode_card(Ui& ui, const Palette& palette, const ModeCard& card, Rect rect, bool selected) {
    // The id comes from the mode's word and not from the title, so rewording a card leaves its id
    // alone. The interaction comes before the painting because the fill depends on hovering.
    const Interaction r = ui.interact(ui.make_id(enum_word(card.mode)), rect, Sense::click, Role::choice, card.title,
                                      {.selected = selected});
    Painter painter = ui.painter();
    if (selected) {
        painter.rect_fill(rect, 10, mix_colour(palette.card, palette.accent, 0.88f, 0.12f));
        painter.rect_stroke(rect, 10, 1.5f, palette.accent, StrokeAlign::inside);
    } else {
        painter.rect_fill(rect, 10, r.hovered ? palette.sunken : palette.card);
        painter.rect_stroke(rect, 10, 1, palette.border, StrokeAlign::inside);
    }
    const ImVec2 top_left = rect.min;
    draw_mode_icon(painter, Rect::from_size(top_left + ImVec2(12, 12), ImVec2(22, 22)), card.mode,
                   selected ? palette.accent : palette.text_muted);
    text_at(painter, top_left + ImVec2(42, 23), Anchor::left_centre, card.title, semi(14), palette.text);
    text_at(painter, top_left + ImVec2(12, 53), Anchor::left_centre, card.subtitle, proportional(12),
            palette.text_muted);
    draw_focus_ring(painter, r, rect, 10, palette.accent);
    hover_text(ui, r, card.description, palette.text);
    return r.clicked && !selected;
}

}  // namespace

void draw_mode_grid(App& app, const Palette& palette, Ui& ui) {
    // Two columns share what one gap leaves: 410 points give (410 - 10) / 2 = 200 for each card,
    // and the second starts at 210.
    const float c = (ui.available_width() - GAP) / 2;
    std::optional<Mode> chosen;
    for (std::size_t row_index = 0; row_index < 2; ++row_index) {
        if (row_index > 0) ui.space(GAP);
        const Rect row = ui.take_row(CARD_HEIGHT);
        for (std::size_t column = 0; column < 2; ++column) {
            // Row by row: row 1, column 0 is index 2, "Never drop". The fixed 2 by 2 loops rely on
            // the array holding four cards.
            const ModeCard& card = MODE_CARDS[row_index * 2 + column];
            const float left = row.min.x + static_cast<float>(column) * (c + GAP);
            const Rect rect{ImVec2(left, row.min.y), ImVec2(left + c, row.max.y)};
            if (draw_mode_card(ui, palette, card, rect, card.mode == app.status.mode)) chosen = card.mode;
        }
    }
    if (chosen) app.backend->send(command::SetMode{*chosen});
}

}  // namespace zelv

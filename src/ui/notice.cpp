/*
 * Lays out a problem as a round mark beside one or two blocks of wrapped text. The two card
 * functions differ only in the tone they pass on; the shared helper opens a tinted frame, draws
 * the body in it and closes it. The body needs no frame of its own and fits whatever width is
 * available.
 */
#include <algorithm>

#include "ui/kit.h"

namespace zelv {

namespace {

void draw_tone_card(Ui& ui, const Palette& palette, std::string_view salt, const Problem& problem, Colour tone) {
    // The weights favour the card colour: one tenth of the tone for the background, 0.45 for the
    // border, so the edge stands out from the fill.
    ui.begin_framed(FrameStyle{12, 10, mix_colour(tone, palette.card, 0.1f, 0.9f), 1,
                               mix_colour(tone, palette.card, 0.45f, 0.55f)});
    draw_notice_body(ui, palette, salt, problem, tone);
    ui.end_framed();
}

}  // namespace

void draw_problem_card(Ui& ui, const Palette& palette, std::string_view salt, const Problem& problem) {
    draw_tone_card(ui, palette, salt, problem, palette.bad);
}

void draw_warning_card(Ui& ui, const Palette& palette, std::string_view salt, const Problem& problem) {
    draw_tone_card(ui, palette, salt, problem, palette.warn);
}

// Both texts are measured before any space is taken, because the row's height depends on them.
void draw_notice_body(Ui& ui, const Palette& palette, std::string_view salt, const Problem& problem, Colour tone) {
    const ImVec2 ICON_AREA{30, 24};
    const FontId what_font = semi(14);
    const FontId next_font = proportional(12);
    Painter painter = ui.painter();
    const float width = ui.available_width();
    // The painter reads a wrap width of zero or less as no wrapping, so the column keeps at least
    // one point.
    const float column_width = std::max(1.0f, width - ICON_AREA.x);
    const bool has_next = !problem.next.empty();
    const ImVec2 what_size = painter.measure(what_font, problem.what, column_width);
    const ImVec2 next_size = has_next ? painter.measure(next_font, problem.next, column_width) : ImVec2();
    const float column_height = what_size.y + (has_next ? 4 + next_size.y : 0);
    // The taller side sets the height. A text column of 18 leaves the row at 24 and starts 3
    // points down; a column of 40 moves the icon area down by 8.
    const float row_height = std::max(ICON_AREA.y, column_height);
    const Rect row = ui.take(width, row_height);

    // Icon and text column centred on each other.
    const ImVec2 c = ImVec2(row.min.x, row.min.y + (row_height - ICON_AREA.y) / 2) + ImVec2(11, 12);
    painter.circle_fill(c, 11, tone);
    painter.line(c + ImVec2(0, -5.5f), c + ImVec2(0, 1), 2.2f, palette.card);
    painter.circle_fill(c + ImVec2(0, 5), 1.4f, palette.card);

    const WidgetId base = ui.make_id(salt);
    ImVec2 pos(row.min.x + ICON_AREA.x, row.min.y + (row_height - column_height) / 2);
    const Rect what = painter.measured_text(pos, what_size, what_font, palette.text, problem.what, column_width);
    ui.interact(derive_id(base, "notice-what"), what, Sense::hover, Role::label, problem.what);
    if (!has_next) return;
    // The same gap of 4 is part of column_height; change both together.
    pos.y = what.max.y + 4;
    const Rect next =
        painter.measured_text(pos, next_size, next_font, palette.text_muted, problem.next, column_width);
    ui.interact(derive_id(base, "notice-next"), next, Sense::hover, Role::label, problem.next);
}

}  // namespace zelv

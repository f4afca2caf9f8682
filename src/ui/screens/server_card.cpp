/*
 * Draws a framed card with the paired server's address, the name this computer has there and a
 * button to pair elsewhere. The button only sets a flag: choose_screen then passes over the main
 * view, and the stored pairing is not touched here.
 */
#include "ui/screens/server_card.h"

#include <string>

#include "app/app.h"
#include "ui/kit.h"

namespace zelv {

void draw_server_card(App& app, const Palette& palette, Ui& ui) {
    // Keeps short ids such as "about" and "repair" apart from the same words elsewhere in the
    // window.
    const IdScope scope(ui, "server");
    ui.begin_framed(FrameStyle{16, 16, palette.card, 1, palette.border});
    const Rect row = ui.take_row(36);
    Painter painter = ui.painter();
    const std::string title = app.status.server.empty() ? "No server set" : app.status.server;
    const std::string known = app.status.site.empty() ? "Your server" : "Known there as " + app.status.site;
    // A long address or site name is cut at the card's edge; the accessible name keeps it whole.
    const float width = row.width();
    // Cutting and drawing must use the same font, or the cut text would not match the width it was
    // measured for.
    text_at(painter, ImVec2(row.min.x, row.min.y + 9), Anchor::left_centre, fit_text(painter, semi(14), title, width),
            semi(14), palette.text);
    text_at(painter, ImVec2(row.min.x, row.min.y + 28), Anchor::left_centre,
            fit_text(painter, proportional(12), known, width), proportional(12), palette.text_muted);
    explain_rect(ui, row, "about", title, "The server that receives the braid and sends your traffic on.", palette.text,
                 palette.accent);
    ui.space(8);
    const Interaction repair = draw_text_button(ui, palette.accent, "repair", "Pair with a different server");
    hover_text(ui, repair, "Uses a new invite. This server stays until the new one works.", palette.text);
    ui.end_framed();
    if (repair.clicked) app.repairing = true;
}

}  // namespace zelv

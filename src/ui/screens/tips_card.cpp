/*
 * Shows a card of tips until the user dismisses it. The flag in the App hides it for this run, and
 * an empty marker file records the dismissal for later ones.
 */
#include "ui/screens/tips_card.h"

#include "app/app.h"
#include "platform/files.h"
#include "ui/kit.h"

namespace zelv {

namespace {

// Best effort: without the file the card only shows again at the next start.
void remember_hints_seen(App& app) {
    // Set before the file is touched, so the card goes away even if writing fails or there is no
    // file to write.
    app.hints_seen = true;
    if (!app.hints_file) return;
    // A bare file name has no parent, so there is no folder to create.
    if (app.hints_file->has_parent_path()) (void)platform::create_folders(app.hints_file->parent_path());
    (void)platform::create_or_truncate(*app.hints_file);
}

}  // namespace

void draw_tips_card(App& app, const Palette& palette, Ui& ui) {
    if (app.hints_seen) return;
    const IdScope scope(ui, "tips");
    ui.begin_framed(FrameStyle{16, 16, mix_colour(palette.card, palette.accent, 0.9f, 0.1f), 1,
                               scaled(palette.accent, 0.35f)});
    draw_heading(ui, "title", "You are all set. A few things to know.", semi(14), palette.text);
    ui.space(6);
    const char* const TIPS[] = {
        "Zelvane runs in the background, so you can close this window.",
        "Choose what matters most to you under How Zelvane works.",
        "Hover over anything, or press Tab, for a short explanation.",
    };
    // Paired with the tips by index: a new tip needs a salt at the same place, or the loop reads
    // past this array.
    const char* const SALTS[] = {"background", "modes", "explained"};
    for (std::size_t i = 0; i < std::size(TIPS); ++i) {
        draw_heading(ui, SALTS[i], TIPS[i], proportional(12), palette.text_muted);
        ui.space(2);
    }
    ui.space(4);
    const bool got_it = draw_text_button(ui, palette.accent, "got-it", "Got it").clicked;
    ui.end_framed();
    // Handled after the frame is closed, so the card is still drawn whole in the frame of the
    // click.
    if (got_it) remember_hints_seen(app);
}

}  // namespace zelv

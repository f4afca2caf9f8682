/*
 * Draws the secondary actions of the setup screen and applies their clicks straight to the App.
 * Switching between code and key changes only the form, while "Not now" undoes the choice to pair
 * again. During an update neither of these two appears, since an update means the service is not
 * ready.
 */
#include "ui/screens/setup_lower.h"

#include "app/app.h"
#include "ui/kit.h"
#include "ui/screens/web_site.h"

namespace zelv {

void draw_cancel_button(Colour colour, App& app, Ui& ui) {
    if (draw_text_button(ui, colour, "cancel", "Cancel").clicked) app.cancel();
}

void draw_key_code_switch(App& app, const Palette& palette, bool update_needed, Ui& ui) {
    if (!app.invite_loaded && !update_needed) {
        // One salt for both wordings: focus stays on the switch when it flips.
        const Interaction flip = draw_text_button(ui, palette.accent, "key-code-switch",
                                                  app.key_mode ? "Use a pairing code instead" : "I have a key instead");
        hover_text(ui, flip,
                   app.key_mode ? "Codes are simpler and work once." : "For servers set up by hand with a fixed key.",
                   palette.text);
        // The shown problem may concern the field that the switch hides, so it goes too.
        if (flip.clicked) {
            app.key_mode = !app.key_mode;
            app.problem.reset();
        }
    }
    // Needs a working pairing to return to: with a key and a ready service, clearing the flag
    // below is enough for choose_screen to leave the setup screen.
    if (app.status.has_key && app.reach == ServiceReach::ready) {
        const Interaction not_now = draw_text_button(ui, palette.accent, "not-now", "Not now");
        hover_text(ui, not_now, "Keeps your current server.", palette.text);
        if (not_now.clicked) {
            // Back to the main view with the paired server; the invite and the typed code go.
            app.repairing = false;
            // The invite's flags and name are cleared together; a leftover invite would put the
            // invitation title and card on the next visit to this screen.
            app.invite_loaded = false;
            app.invite_name.reset();
            app.server_locked = false;
            app.problem.reset();
            app.code_field.clear();
        }
    }
}

void draw_legal_links(Colour colour, Ui& ui, LinkOpener& opener) {
    draw_link(ui, colour, "terms", "Read the terms", proportional(12), terms_address(), opener);
    draw_link(ui, colour, "privacy", "Read the privacy notice", proportional(12), privacy_address(), opener);
}

}  // namespace zelv

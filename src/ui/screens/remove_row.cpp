/*
 * Moves the removal stage to Confirm and starts nothing itself; choose_screen tests that stage
 * first, so the next frame shows the confirmation.
 */
#include "ui/screens/remove_row.h"

#include "app/app.h"
#include "ui/kit.h"

namespace zelv {

void draw_remove_row(App& app, Ui& ui, const Palette& palette) {
    const CentredScope centred(ui);
    const Interaction remove = draw_text_button(ui, palette.accent, "remove", "Remove Zelvane");
    hover_text(ui, remove, "Takes Zelvane off this computer.", palette.text);
    if (remove.clicked) {
        // Otherwise the removal screen would show the old problem as its own.
        app.problem.reset();
        app.remove_stage = RemoveStage::Confirm;
    }
}

}  // namespace zelv

/*
 * Draws the confirming and removing stages of the removal flow. With a hint from the backend the
 * screen only explains; without one its button starts the removal through the backend. The stage
 * in the App leads in and out, because choose_screen reads it anew for each frame.
 */
#include "ui/screens/removal_screen.h"

#include "app/app.h"
#include "ui/braid_scene.h"
#include "ui/kit.h"
#include "ui/screens/flow_start.h"

namespace zelv {

// The phase grows by 1 every 1.6 s, so 0.8 s gives 0.5.
float removal_spin_phase(double time, bool animate) { return animate ? static_cast<float>(time) / 1.6f : 0.15f; }

void draw_keep_button(App& app, const Palette& palette, Ui& ui) {
    const CentredScope centred(ui);
    if (draw_text_button(ui, palette.accent, "keep", "Keep Zelvane").clicked) {
        app.problem.reset();
        app.remove_stage = RemoveStage::None;
    }
}

void draw_removal_screen(App& app, const Palette& palette, Ui& ui) {
    const auto hint = app.backend->uninstall_hint();
    draw_flow_start(app, palette, ui, REMOVAL_SCENE_HEIGHT, SCENE_NEUTRAL, "Remove Zelvane?");
    draw_body(ui, palette, "body", hint ? std::string_view(*hint) : REMOVAL_FALLBACK_BODY);
    if (app.problem) {
        ui.space(12);
        draw_problem_card(ui, palette, "problem", *app.problem);
    }
    ui.space(22);
    // The stage as it stands before this frame's buttons change it.
    const bool removing = app.remove_stage == RemoveStage::Removing;
    if (!hint) {
        // A backend without a hint removes the service itself.
        const Interaction remove = draw_button(ui, palette, "remove", removing ? "Removing Zelvane" : "Remove Zelvane",
                                               removing ? ButtonStyle::Busy : ButtonStyle::Primary,
                                               removal_spin_phase(ui.time(), app.animate));
        // Clicks on the busy button are ignored, so a removal under way is not started again.
        if (remove.clicked && !removing) {
            app.problem.reset();
            app.remove_stage = RemoveStage::Removing;
            app.backend->remove();
        }
        ui.space(6);
    }
    // No way back while removing: the keep button would reset the stage with the backend still at
    // work.
    if (removing) return;
    draw_keep_button(app, palette, ui);
}

}  // namespace zelv

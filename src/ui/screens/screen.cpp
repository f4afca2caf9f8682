/*
 * Maps the App's state to one screen and draws it. The choice is made once, before any drawing,
 * and is stored nowhere, so a button that changes the App takes effect on the next frame.
 */
#include "ui/screens/screen.h"

#include "app/app.h"
#include "ui/kit.h"
#include "ui/screens/celebration_screen.h"
#include "ui/screens/main_view.h"
#include "ui/screens/removal_screen.h"
#include "ui/screens/removed_screen.h"
#include "ui/screens/setup_screen.h"
#include "ui/screens/waiting_screen.h"

namespace zelv {

Screen choose_screen(const App& app) {
    // Tested first so that a change in the service's reach cannot pull the user out of the removal
    // flow.
    if (app.remove_stage != RemoveStage::None) return Screen::removal;
    if (app.reach == ServiceReach::looking) return Screen::header_only;
    if (app.celebrate) return Screen::celebration;
    if (app.status.waiting && !app.repairing) return Screen::waiting;
    // While Connecting, even a paired, ready service falls through to setup, which has the
    // progress row and Cancel.
    if (app.reach == ServiceReach::ready && !app.repairing && app.status.has_key && app.step != Step::Connecting) {
        return Screen::main_view;
    }
    return Screen::setup;
}

void draw_screen(App& app, const Palette& palette, Ui& ui, WindowRequests& window) {
    // Each push needs its pop, so the cases below break and do not return.
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
    switch (choose_screen(app)) {
        case Screen::removal:
            if (app.remove_stage == RemoveStage::Removed) {
                draw_removed_screen(app, palette, ui, window);
            } else {
                draw_removal_screen(app, palette, ui);
            }
            break;
        case Screen::header_only: draw_header(app, ui, palette); break;
        case Screen::celebration: draw_celebration_screen(app, palette, ui); break;
        case Screen::waiting: draw_waiting_screen(app, palette, ui); break;
        case Screen::main_view: draw_main_view(app, palette, ui); break;
        case Screen::setup: draw_setup_screen(app, palette, ui, window); break;
    }
    ImGui::PopStyleVar();
}

}  // namespace zelv

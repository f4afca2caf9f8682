/*
 * Draws the end of the removal flow; the close button only asks the window to close and leaves the
 * removal stage as it is.
 */
#include "ui/screens/removed_screen.h"

#include "ui/braid_scene.h"
#include "ui/kit.h"
#include "ui/screens/flow_start.h"

namespace zelv {

void draw_removed_screen(App& app, const Palette& palette, Ui& ui, WindowRequests& window) {
    draw_flow_start(app, palette, ui, REMOVAL_SCENE_HEIGHT, SCENE_OFF, "Zelvane is removed");
    draw_body(ui, palette, "body", REMOVED_BODY);
    ui.space(22);
    if (draw_button(ui, palette, "close", "Close", ButtonStyle::Primary, 0).clicked) window.close_window();
}

}  // namespace zelv

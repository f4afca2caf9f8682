/*
 * Lays out the page top to bottom, each call taking the next free place in the Ui, and calls
 * app.cancel() in the frame its button is clicked.
 */
#include "ui/screens/waiting_screen.h"

#include "app/app.h"
#include "ui/braid_scene.h"
#include "ui/kit.h"
#include "ui/screens/flow_start.h"

namespace zelv {

void draw_waiting_screen(App& app, const Palette& palette, Ui& ui) {
    draw_flow_start(app, palette, ui, JOINED_SCENE_HEIGHT, SCENE_WAITING, "Waiting for approval");
    draw_body(ui, palette, "body",
              "Your code worked. The server's admin has to accept this computer, and Zelvane connects by itself as "
              "soon as they do.");
    ui.space(8);
    draw_body(ui, palette, "body-after", "Your internet works as normal until then.");
    ui.space(22);
    // The administrator knows the computer by its site name; the server stands in without one.
    const std::string& name = app.status.site.empty() ? app.status.server : app.status.site;
    const DetailRow row{"Tell them this name", name};
    // The detail card takes a run of rows; this passes the single local one as pointer and count.
    draw_detail_card(ui, palette, "details", {&row, 1});
    ui.space(14);
    // `name` refers into app.status, so the button comes after its last use.
    if (draw_button(ui, palette, "cancel", "Cancel", ButtonStyle::Secondary, 0).clicked) app.cancel();
}

}  // namespace zelv

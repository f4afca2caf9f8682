/*
 * Lays out the top of a screen; each piece takes its room from the Ui in turn, so the order of the
 * calls is the order down the screen.
 */
#include "ui/screens/flow_start.h"

#include "ui/braid_scene.h"
#include "ui/kit.h"

namespace zelv {

void draw_braid_row(Ui& ui, const Palette& palette, float height, unsigned mode) {
    const Rect row = ui.take_row(height);
    Painter painter = ui.painter();
    // The Ui's clock is passed in on each draw, so no animation state is kept here between frames.
    draw_braid_scene(painter, row, palette, mode, static_cast<float>(ui.time()));
}

void draw_flow_start(App& app, const Palette& palette, Ui& ui, float scene_height, unsigned mode,
                     std::string_view title) {
    draw_header(app, ui, palette);
    ui.space(8);
    draw_braid_row(ui, palette, scene_height, mode);
    ui.space(18);
    draw_heading(ui, "title", title, semi(28), palette.text);
    ui.space(6);
}

void draw_body(Ui& ui, const Palette& palette, std::string_view salt, std::string_view text) {
    draw_heading(ui, salt, text, proportional(14), palette.text_muted);
}

}  // namespace zelv

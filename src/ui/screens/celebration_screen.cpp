/*
 * Fills the first-connection screen from the app's status, top to bottom: the joined scene with
 * its title, a sentence with the number of working links, the details card and a button that ends
 * the screen.
 */
#include "ui/screens/celebration_screen.h"

#include <algorithm>
#include <vector>

#include "app/app.h"
#include "ui/braid_scene.h"
#include "ui/kit.h"
#include "ui/screens/flow_start.h"

namespace zelv {

std::string celebration_sentence(std::size_t links_up) {
    const std::string first = links_up == 1 ? "1 connection is" : std::to_string(links_up) + " connections are";
    return first + " working together now. Everything on this computer goes through Zelvane.";
}

void draw_celebration_screen(App& app, const Palette& palette, Ui& ui) {
    const auto& links = app.status.links;
    // Only links that are up count: three links with one down give "2 connections are".
    const auto up =
        static_cast<std::size_t>(std::count_if(links.begin(), links.end(), [](const Link& l) { return l.up; }));
    draw_flow_start(app, palette, ui, JOINED_SCENE_HEIGHT, SCENE_JOINED, "You are connected");
    draw_body(ui, palette, "body", celebration_sentence(up));
    ui.space(22);
    std::vector<DetailRow> rows{{"Server", app.status.server}};
    // Without a site name the card has the server row alone.
    if (!app.status.site.empty()) rows.push_back({"This computer", app.status.site});
    draw_detail_card(ui, palette, "details", rows);
    ui.space(14);
    const Interaction onwards =
        draw_button(ui, palette, "see-connections", "See my connections", ButtonStyle::Primary, 0);
    // The whole screen has been drawn by now, so clearing the flag does not cut this frame short.
    if (onwards.clicked) app.celebrate = false;
}

}  // namespace zelv

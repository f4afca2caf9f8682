/*
 * Builds the main screen as one column. The Ui hands out room in the order of the calls, so moving
 * a call moves its section, and the gaps between sections are added here. The connection list and
 * the dashboard's view are chosen from the App's status on each draw, while clicks are left to the
 * sections, which get the App for that.
 */
#include "ui/screens/main_view.h"

#include <algorithm>
#include <string>

#include "app/app.h"
#include "ui/braid_scene.h"
#include "ui/kit.h"
#include "ui/screens/dashboard.h"
#include "ui/screens/link_card.h"
#include "ui/screens/mode_grid.h"
#include "ui/screens/remove_row.h"
#include "ui/screens/server_card.h"
#include "ui/screens/tips_card.h"

namespace zelv {

namespace {

constexpr float SECTION_GAP = 24;
constexpr float CARD_GAP = 12;

void begin_card(Ui& ui, const Palette& palette) { ui.begin_framed(FrameStyle{16, 16, palette.card, 1, palette.border}); }

// One card per link in the service's order, or the empty state.
void draw_connections(App& app, const Palette& palette, Ui& ui) {
    const std::vector<Link>& links = app.status.links;
    // Leaves before the counting below, which would otherwise put "0 of 0 in use" beside the
    // heading.
    if (links.empty()) {
        draw_section(ui, palette.text, palette.text_muted, "connections", "Your connections", std::nullopt);
        begin_card(ui, palette);
        draw_no_connections(ui, palette);
        ui.end_framed();
        return;
    }
    const auto up = std::count_if(links.begin(), links.end(), [](const Link& l) { return l.up; });
    const std::string note = std::to_string(up) + " of " + std::to_string(links.size()) + " in use";
    draw_section(ui, palette.text, palette.text_muted, "connections", "Your connections", note);
    // Held until the function returns, it keeps the cards' ids, which are built from link names,
    // apart from the ids of other sections.
    const IdScope scope(ui, "links");
    for (std::size_t i = 0; i < links.size(); ++i) {
        if (i > 0) ui.space(CARD_GAP);
        // The second of two links with one name gets 1 here, which keeps its widgets' ids distinct
        // from the first one's.
        draw_link_card(app, palette, ui, links[i], twins_before(links, i));
    }
}

}  // namespace

void draw_main_view(App& app, const Palette& palette, Ui& ui) {
    draw_header(app, ui, palette);
    ui.space(16);
    // The gap belongs to the tips, so no double space remains once they have been seen.
    if (!app.hints_seen) {
        draw_tips_card(app, palette, ui);
        ui.space(CARD_GAP);
    }
    begin_card(ui, palette);
    draw_dashboard(app, palette, ui, app.status.state == ConnState::connected);
    ui.end_framed();

    ui.space(SECTION_GAP);
    draw_section(ui, palette.text, palette.text_muted, "modes", "How Zelvane works", std::nullopt);
    draw_mode_grid(app, palette, ui);

    ui.space(SECTION_GAP);
    draw_connections(app, palette, ui);

    ui.space(SECTION_GAP);
    draw_section(ui, palette.text, palette.text_muted, "server-section", "Server", std::nullopt);
    draw_server_card(app, palette, ui);

    ui.space(CARD_GAP);
    draw_remove_row(app, ui, palette);
}

}  // namespace zelv

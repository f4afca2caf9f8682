/*
 * Draws the main view from top to bottom, once per call: a state line, then either live figures or
 * a scene with a sentence, then the buttons and the notice cards. The caller's `connected` flag
 * picks the middle part, while the buttons and notices read the state in app.status themselves. A
 * click clears the app's own problem and sends the backend a command; nothing here changes the
 * connection state directly. The parts take their space from the same Ui, so the order of calls is
 * the order on screen.
 */
#include "ui/screens/dashboard.h"

#include <cmath>
#include <optional>
#include <string>

#include "app/app.h"
#include "app/rate_text.h"
#include "backend/vpn_problem.h"
#include "ui/braid_scene.h"
#include "ui/kit.h"
#include "ui/rate_graph.h"
#include "ui/screens/dashboard_text.h"
#include "ui/screens/other_vpn_names.h"

namespace zelv {

namespace {

// The dot in the state colour, the state in words and, while connected, the uptime.
void draw_state_line(App& app, const Palette& palette, Ui& ui, bool connected) {
    const Rect row = ui.take_row(20);
    const StateLine line = state_line(app.status, palette);
    ui.interact(ui.make_id("state-line"), row, Sense::hover, Role::label, line.text);
    Painter painter = ui.painter();
    const float cy = row.centre().y;
    // The dot's radius equals its offset, so it touches the row's left edge; the text starts 8
    // points after it.
    painter.circle_fill(ImVec2(row.min.x + 4, cy), 4, line.colour);
    text_at(painter, ImVec2(row.min.x + 16, cy), Anchor::left_centre, line.text, semi(14), palette.text);
    // The uptime is optional even while connected; without it the right end of the row stays
    // empty.
    if (!connected || !app.status.uptime_s) return;
    const std::string uptime = uptime_text(*app.status.uptime_s);
    const Rect drawn =
        text_at(painter, ImVec2(row.max.x, cy), Anchor::right_centre, uptime, proportional(12), palette.text_muted);
    // The explanation is tied to the drawn text's rectangle, not to the whole row.
    explain_rect(ui, drawn, "uptime", "Connected for " + uptime, "How long this connection has been up.", palette.text,
                 palette.accent);
}

// The big download number, the totals row and the total graph.
void draw_live_numbers(App& app, const Palette& palette, Ui& ui) {
    ui.space(14);
    const Rect row = ui.take_row(56);
    Painter painter = ui.painter();
    const RateText down = format_rate(app.status.down_bps);
    // The number's measured width places the unit, so the unit moves along as digits come and go.
    const Rect number = painter.text(row.min - ImVec2(0, 2), semi(44), palette.text, down.number);
    const Rect unit = text_at(painter, ImVec2(row.min.x + number.width() + 6, row.min.y + 44), Anchor::left_bottom,
                              down.unit, proportional(14), palette.text_muted);
    // One hover area spans from the number's top left to the unit's bottom right, so both parts
    // share an explanation.
    explain_rect(ui, Rect{number.min, unit.max}, "download", "Download speed " + down.number + " " + std::string(down.unit),
                 "Download speed right now, added up over all connections.", palette.text, palette.accent);

    const Rect totals = ui.take_row(16);
    const float cy = totals.centre().y;
    text_at(painter, ImVec2(totals.min.x, cy), Anchor::left_centre, "Total download", proportional(12),
            palette.text_muted);
    const RateText up = format_rate(app.status.up_bps);
    const std::string upload = "Upload " + up.number + " " + std::string(up.unit);
    const Rect drawn =
        text_at(painter, ImVec2(totals.max.x, cy), Anchor::right_centre, upload, proportional(12), palette.text_muted);
    explain_rect(ui, drawn, "upload", upload, "Upload speed right now, added up over all connections.", palette.text,
                 palette.accent);

    ui.space(10);
    const Rect graph = ui.take_row(72);
    const auto samples = app.total_history.samples();
    // A minimum of 1 keeps an idle graph flat on the bottom at scale 1.1. With headroom 1.1 a peak
    // of 200 gives scale 220, so the peak reaches about 91 % of the height.
    draw_rate_graph(painter, graph, samples, graph_scale(samples, 1.0f, 1.1f), palette.accent);
}

// The braid scene, moving while a link is being made, and what is going on in words.
void draw_not_connected(App& app, const Palette& palette, Ui& ui) {
    ui.space(14);
    const Rect row = ui.take_row(110);
    const ConnState state = app.status.state;
    const bool working = state == ConnState::connecting || state == ConnState::reconnecting;
    // The scene shows a link in progress only while connecting or reconnecting; with animation off
    // it is the still variant, and other states get the off scene.
    const unsigned mode = !working ? SCENE_OFF : app.animate ? SCENE_MOVING : SCENE_STILL;
    // The dots repeat every 3.2 s: the time within that period keeps a float exact enough
    // however long the clock has run.
    const float time = mode == SCENE_MOVING ? static_cast<float>(std::fmod(ui.time(), 3.2)) : 0.0f;
    Painter painter = ui.painter();
    draw_braid_scene(painter, row, palette, mode, time);
    ui.space(6);
    // Must stay alive until the heading is drawn: draw_heading asks the Ui whether to centre its
    // lines.
    const CentredScope centred(ui);
    draw_heading(ui, "sentence", not_connected_sentence(app.status), proportional(12), palette.text_muted);
}

void draw_actions(App& app, const Palette& palette, Ui& ui) {
    ui.space(14);
    // Label, style, tooltip and command come from one lookup on the state, so the button sends
    // what it says.
    const MainAction action = main_action(app.status.state);
    const Interaction main = draw_button(ui, palette, "main-action", action.label, action.style, 0);
    hover_text(ui, main, action.tooltip, palette.text);
    if (main.clicked) {
        // The notices are drawn after the buttons, so the cleared problem is gone in this same
        // frame, though one reported in app.status can take its place.
        app.problem.reset();
        app.backend->send(action.command);
    }
    // The second button belongs to the paused state only.
    if (app.status.state != ConnState::paused) return;
    ui.space(6);
    const CentredScope centred(ui);
    const Interaction leave = draw_text_button(ui, palette.accent, "leave-off", "Leave it off");
    hover_text(ui, leave, "Zelvane stops trying until you press Connect.", palette.text);
    if (leave.clicked) {
        app.problem.reset();
        app.backend->send(command::Disconnect{});
    }
}

// The problem card, then the other-VPN warning unless connected or the service's own notice
// already tells of the VPN.
void draw_notices(App& app, const Palette& palette, Ui& ui) {
    // The app's own problem wins over the one in the status, so at most one problem card appears.
    const std::optional<Problem>& shown = app.problem ? app.problem : app.status.problem;
    if (shown) {
        ui.space(12);
        draw_problem_card(ui, palette, "problem", *shown);
    }
    // This warning is worked out separately from the problem above, so both cards can show, one
    // under the other.
    const std::optional<Problem> warning = other_vpn_problem(other_vpn_names(app));
    const bool self_check = app.status.problem && app.status.problem->slug == "self_check";
    if (warning && app.status.state != ConnState::connected && !self_check) {
        ui.space(12);
        draw_warning_card(ui, palette, "warning", *warning);
    }
}

}  // namespace

void draw_dashboard(App& app, const Palette& palette, Ui& ui, bool connected) {
    // Named so that it lasts to the end of the function: the ids made from the short salts below
    // are then all created within it.
    const IdScope scope(ui, "dashboard");
    draw_state_line(app, palette, ui, connected);
    if (connected) {
        draw_live_numbers(app, palette, ui);
    } else {
        draw_not_connected(app, palette, ui);
    }
    draw_actions(app, palette, ui);
    draw_notices(app, palette, ui);
}

}  // namespace zelv

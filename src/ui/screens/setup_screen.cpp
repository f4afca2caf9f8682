/*
 * Draws the setup screen from top to bottom and drives the pairing from it. The App's step, the
 * service's reach, the stored key and a loaded invite decide which cards, title and button appear.
 * The form edits the App and reports Enter through a flag; Enter and the main button both end in
 * one submit call. After that come the progress row and either Cancel or the smaller actions. The
 * drawing order is also the data order: the form runs before the button, so the button's words
 * follow what was typed in the same frame.
 */
#include "ui/screens/setup_screen.h"

#include <cmath>

#include "app/app.h"
#include "backend/vpn_problem.h"
#include "ui/braid_scene.h"
#include "ui/screens/other_vpn_names.h"
#include "ui/screens/pairing_form.h"
#include "ui/screens/progress_row.h"
#include "ui/screens/remove_row.h"
#include "ui/screens/setup_cards.h"
#include "ui/screens/setup_lower.h"

namespace zelv {

namespace {

constexpr std::string_view INTRO =
    "Zelvane braids every internet connection on this computer into one faster, steadier link. Calls stay "
    "steady and downloads stay fast, even when a connection is poor.";
constexpr std::string_view SLOW_CONNECT =
    "This is taking longer than usual. This network may be blocking Zelvane. Zelvane keeps trying, or you "
    "can try another connection.";
constexpr std::string_view NEW_HERE =
    "New here? Both of these come with your invite. If you have the link, click it or paste it in either box.";
constexpr std::string_view LEGAL = "Zelvane is free. Using it means you agree to its terms and privacy notice.";

// The scene's dots cross a strand in 3.2 s and the trunk in 1.6 s: the time within one 3.2 s
// period moves them the same and keeps a float's precision however long the clock has run.
constexpr double SCENE_PERIOD = 3.2;
constexpr double SPIN_PERIOD = 1.6;
constexpr float STILL_SPIN_PHASE = 0.15f;

// True for a computer that has a key but no ready service. An invite takes precedence, since it
// starts a new pairing.
bool update_needed(const App& app) {
    return app.status.has_key && !app.invite_loaded && app.reach != ServiceReach::ready;
}

void draw_scene(const App& app, const Palette& palette, Ui& ui) {
    const Rect row = ui.take_row(164);
    // An idle screen has the neutral scene whatever the animation setting; the setting matters
    // only once a step is running.
    const unsigned mode = app.step == Step::Idle ? SCENE_NEUTRAL : app.animate ? SCENE_MOVING : SCENE_STILL;
    // The remainder is taken as a double, before the cast: at 100 s it is 100 - 31 * 3.2 = 0.8.
    const float time = app.animate ? static_cast<float>(std::fmod(ui.time(), SCENE_PERIOD)) : 0.0f;
    Painter painter = ui.painter();
    draw_braid_scene(painter, row, palette, mode, time);
}

void draw_invite(const App& app, const Palette& palette, Ui& ui) {
    // Each pair of weights adds up to 1. The border takes 0.4 of the accent against 0.08 in the
    // fill, so the edge stands out from a faint tint.
    ui.begin_framed(FrameStyle{12, 10, mix_colour(palette.accent, palette.card, 0.08f, 0.92f), 1,
                               mix_colour(palette.accent, palette.card, 0.4f, 0.6f)});
    draw_invite_card(ui, palette, app.server_field, app.invite_name);
    ui.end_framed();
}

void draw_service(const App& app, const Palette& palette, Ui& ui) {
    ui.begin_framed(FrameStyle{12, 10, mix_colour(palette.warn, palette.card, 0.1f, 0.9f), 1,
                               mix_colour(palette.warn, palette.card, 0.45f, 0.55f)});
    draw_service_card(ui, palette, app.reach == ServiceReach::no_access);
    ui.end_framed();
}

void draw_form(bool& submit_requested, App& app, const Palette& palette, ProblemField problem_field, bool busy,
               Ui& ui) {
    ui.begin_framed(FrameStyle{16, 16, palette.card, 1, palette.border});
    draw_pairing_form(submit_requested, app, palette, problem_field, busy, ui);
    ui.end_framed();
}

// Under the main button while the form can be used.
void draw_lower_screen(App& app, const Palette& palette, bool update_needed, Ui& ui, LinkOpener& opener) {
    ui.space(10);
    // Meant for first-time users: a stored key, a loaded invite or dismissed tips each hide it.
    if (!app.hints_seen && !app.status.has_key && !app.invite_loaded) {
        draw_heading(ui, "new-here", NEW_HERE, proportional(12), palette.text_muted);
        ui.space(4);
    }
    {
        // The block ends the centring before the remove row, which opens a scope of its own.
        const CentredScope centred(ui);
        draw_key_code_switch(app, palette, update_needed, ui);
    }
    if (app.reach == ServiceReach::ready && !app.invite_loaded) {
        ui.space(4);
        draw_remove_row(app, ui, palette);
    }
    if (!app.status.has_key) {
        ui.space(10);
        draw_heading(ui, "legal", LEGAL, proportional(12), palette.text_muted);
        const CentredScope centred(ui);
        draw_legal_links(palette.text_muted, ui, opener);
    }
}

}  // namespace

// The order matters: an invite wins even on a paired computer, and the update is tested before the
// plain key, because it also requires one.
std::string_view setup_title(const App& app) {
    if (app.invite_loaded) return "You have been invited";
    if (update_needed(app)) return "One quick update";
    if (app.status.has_key) return "Pair with a server";
    return "Welcome to Zelvane";
}

MainButton main_button(const App& app) {
    switch (app.step) {
        case Step::Idle:
            // With a ready service the button says "Connect" even if the form is incomplete.
            if (app.reach == ServiceReach::ready) return {"Connect", ButtonStyle::Primary};
            // Past this test the service is not ready and there is either no key or an invite, so
            // the form decides the words.
            if (update_needed(app)) return {"Update Zelvane", ButtonStyle::Primary};
            // The service is installed first; a complete form is sent once it answers.
            return {app.validate_form() ? "Set up Zelvane" : "Connect", ButtonStyle::Primary};
        case Step::Installing:
        case Step::AwaitService: return {"Setting up Zelvane", ButtonStyle::Busy};
        case Step::CheckingCode: return {"Checking your code", ButtonStyle::Busy};
        case Step::Connecting: return {"Connecting", ButtonStyle::Busy};
    }
    // Reached only by a value outside the steps above; gives an empty, primary button.
    return {};
}

void draw_setup_screen(App& app, const Palette& palette, Ui& ui, LinkOpener& opener) {
    // Taken once, so the form, the submit guard and the lower actions agree for the whole frame,
    // even if submit changes the step midway. The progress row and Cancel read the live step
    // instead.
    const bool busy = app.step != Step::Idle;
    const bool needs_update = update_needed(app);
    const ProblemField problem_field = problem_field_for(app.problem);
    bool submit_requested = false;

    draw_header(app, ui, palette);
    draw_scene(app, palette, ui);
    ui.space(14);
    draw_heading(ui, "title", setup_title(app), semi(28), palette.text);
    ui.space(6);
    draw_heading(ui, "intro", INTRO, proportional(14), palette.text_muted);
    ui.space(20);

    if (app.invite_loaded) {
        draw_invite(app, palette, ui);
        ui.space(12);
    }
    // Here the service is missing or refusing, not still being looked for: choose_screen keeps
    // that state on the header alone.
    if (app.reach != ServiceReach::ready) {
        draw_service(app, palette, ui);
        ui.space(12);
    }
    // Only a notice: neither the button's words nor the submit guard depend on it.
    if (const auto other_vpns = other_vpn_problem(other_vpn_names(app))) {
        draw_warning_card(ui, palette, "other-vpn", *other_vpns);
        ui.space(12);
    }
    // A problem with a field shows the form even where the invite or the update hides it.
    if (problem_field != ProblemField::none || (!app.invite_loaded && !needs_update)) {
        draw_form(submit_requested, app, palette, problem_field, busy, ui);
    }
    if (app.problem) {
        ui.space(12);
        draw_problem_card(ui, palette, "problem", *app.problem);
    }

    ui.space(14);
    const MainButton button = main_button(app);
    // The fraction of the current 1.6 s turn: at 2 s, 2 / 1.6 = 1.25 leaves 0.25.
    const float spin_phase =
        app.animate ? static_cast<float>(std::fmod(ui.time() / SPIN_PERIOD, 1.0)) : STILL_SPIN_PHASE;
    const Interaction main = draw_button(ui, palette, "main-action", button.text, button.style, spin_phase);
    // A click and Enter in the same frame still submit once, and a running attempt cannot be
    // submitted again.
    if (!busy && (main.clicked || submit_requested)) app.submit();

    // While the code is being checked all three dots stay faint; Connecting lights the first.
    if (app.step == Step::CheckingCode || app.step == Step::Connecting) {
        ui.space(12);
        draw_code_checked(ui, palette, app.step == Step::Connecting);
    }
    if (app.step == Step::Connecting) {
        // Measured on the App's clock from the start of the step, not on the frame time. At
        // exactly 20 s the text is still hidden.
        if (app.clock().now() - app.step_since > SLOW_CONNECT_AFTER) {
            ui.space(10);
            draw_heading(ui, "slow-connect", SLOW_CONNECT, proportional(12), palette.text_muted);
        }
        ui.space(6);
        const CentredScope centred(ui);
        draw_cancel_button(palette.accent, app, ui);
        // Leaves Cancel as the last action, so the form's mode and the pairing cannot be switched
        // during the attempt.
        return;
    }
    // Installing, waiting for the service and checking the code offer nothing further below.
    if (!busy) draw_lower_screen(app, palette, needs_update, ui, opener);
}

}  // namespace zelv

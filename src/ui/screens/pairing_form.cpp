/*
 * Draws the pairing fields, which edit the App's texts in place, and raises the caller's flag when
 * one of them is submitted. The server field comes first, then the key or the code field,
 * depending on the App's key mode. A change in the server or code field is first tried as an
 * invite link for the whole form; failing that, a code is rewritten into its display form. Which
 * field to mark comes in as an argument, in the terms that problem_field_for derives from a
 * problem's slug.
 */
#include "ui/screens/pairing_form.h"

#include <array>
#include <utility>

#include "app/app.h"
#include "app/invite.h"
#include "ui/kit.h"

namespace zelv {

namespace {

constexpr std::size_t CODE_CHARS = 8;
constexpr std::size_t CODE_GROUP = 4;
constexpr std::string_view FIELD_HINT = "From your invite";

// Plain ranges are used because std::isalnum depends on the locale and is undefined for negative
// char values.
bool is_ascii_alnum(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// A link in a field is applied to the whole form; the field it was typed into starts empty.
bool applied_as_invite(App& app, std::string& field) {
    if (!looks_like_invite(field)) return false;
    // The field belongs to the App that apply_invite works on, so its text is moved out and the
    // field emptied first. Clearing it afterwards could wipe a value the invite had just put
    // there.
    const std::string link = std::exchange(field, {});
    app.apply_invite(link);
    return true;
}

void draw_server_field(bool& submit_requested, App& app, const Palette& palette, ProblemField problem_field,
                       bool busy, Ui& ui) {
    draw_about_row(ui, palette, "about-server", "Server",
                   "The address of your server. It comes with your invite. You can also paste the whole invite "
                   "link here.");
    const TextFieldInteraction field =
        draw_text_field(ui, palette, "server", app.server_field,
                        {.font = proportional(14), .hint = FIELD_HINT, .name = "Server",
                         .problem = problem_field == ProblemField::server, .enabled = !busy});
    if (field.changed) {
        // Typed by hand: the service's own server no longer overwrites it.
        app.server_locked = true;
        // These resets come before the invite is tried, so that whatever apply_invite sets has the
        // last word.
        app.invite_loaded = false;
        app.problem.reset();
        applied_as_invite(app, app.server_field);
    }
    // The flag is raised but not lowered here, so a field drawn later cannot cancel an earlier
    // submit; the caller has to start it at false.
    if (field.submitted) submit_requested = true;
}

void draw_key_field(bool& submit_requested, App& app, const Palette& palette, bool busy, Ui& ui) {
    draw_about_row(ui, palette, "about-key", "Key",
                   "A fixed key from whoever set up your server. An invite is simpler, if you have one.");
    const TextFieldInteraction field = draw_text_field(
        ui, palette, "key", app.key_field, {.font = proportional(14), .name = "Key", .masked = true, .enabled = !busy});
    if (field.submitted) submit_requested = true;
}

void draw_code_field(bool& submit_requested, App& app, const Palette& palette, ProblemField problem_field,
                     bool busy, Ui& ui) {
    // Lasts to the end of the function, so it covers the explaining row as well as the field.
    const DisabledScope area(ui, busy);
    draw_about_row(ui, palette, "about-code", "Pairing code",
                   "Eight letters and digits from your invite. It works once and lasts 7 days.");
    const TextFieldInteraction field =
        draw_text_field(ui, palette, "code", app.code_field,
                        {.font = semi(22), .hint = FIELD_HINT, .name = "Pairing code", .centred = true,
                         .problem = problem_field == ProblemField::code});
    if (field.changed) {
        app.problem.reset();
        // The field shows a rewritten text from the next frame on, with the cursor at its end.
        if (!applied_as_invite(app, app.code_field)) {
            std::string shown = normalise_typed_code(app.code_field);
            // Written back only when it differs: "ab12cd" becomes "AB12-CD", while text already in
            // that form is left untouched.
            if (shown != app.code_field) app.code_field = std::move(shown);
        }
    }
    if (field.submitted) submit_requested = true;
}

}  // namespace

ProblemField problem_field_for(const std::optional<Problem>& problem) {
    if (!problem) return ProblemField::none;
    constexpr std::array<std::string_view, 5> CODE_SLUGS{"bad_code", "wrong", "expired", "used", "locked"};
    constexpr std::array<std::string_view, 3> SERVER_SLUGS{"bad_server", "no_server", "no_answer"};
    for (const std::string_view slug : CODE_SLUGS) {
        if (problem->slug == slug) return ProblemField::code;
    }
    for (const std::string_view slug : SERVER_SLUGS) {
        if (problem->slug == slug) return ProblemField::server;
    }
    // A slug on neither list concerns no single field, so none is marked.
    return ProblemField::none;
}

// Typing "ab 12cd34x" gives "AB12-CD34": the space is skipped, letters are raised, and the ninth
// character ends the loop. Running it on its own result changes nothing, since the dash is dropped
// and put back in the same place.
std::string normalise_typed_code(std::string_view typed) {
    std::string shown;
    std::size_t kept = 0;
    for (const char c : typed) {
        if (!is_ascii_alnum(c)) continue;  // bytes of other characters are never ASCII
        if (kept == CODE_CHARS) break;
        // The dash is written together with the fifth character and not after the fourth, so
        // deleting back to "AB12" leaves no dash that would reappear at once.
        if (kept == CODE_GROUP) shown += '-';
        shown += ascii_upper(c);
        ++kept;
    }
    return shown;
}

void draw_pairing_form(bool& submit_requested, App& app, const Palette& palette, ProblemField problem_field,
                       bool busy, Ui& ui) {
    draw_server_field(submit_requested, app, palette, problem_field, busy, ui);
    ui.space(14);
    if (app.key_mode) {
        draw_key_field(submit_requested, app, palette, busy, ui);
    } else {
        draw_code_field(submit_requested, app, palette, problem_field, busy, ui);
    }
}

}  // namespace zelv

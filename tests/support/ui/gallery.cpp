/*
 * Draws two fixed pages from the widget kit, top to bottom, with explicit gaps between the
 * elements. The kit page gathers the clicks of its active elements through one helper and returns
 * the name of the one clicked. The form page returns nothing: edits land in the caller's texts,
 * which must outlive the frame, and links get the caller's opener. Neither page keeps state of its
 * own between frames.
 */
#include "support/ui/gallery.h"

#include "ui/kit.h"

namespace zelv::testing {

std::optional<std::string_view> draw_kit_gallery(Ui& ui, const Palette& p, float spin_phase) {
    std::optional<std::string_view> clicked;
    // If several elements reported a click in one frame, the last would win. The names passed in
    // are string literals, so the returned view stays valid after this function ends.
    const auto note = [&clicked](bool click, std::string_view name) {
        if (click) clicked = name;
    };
    note(draw_header(ui, p).has_value(), "Switch between light and dark");
    ui.space(8);
    draw_heading(ui, "title", "You are connected", semi(28), p.text);
    ui.space(6);
    draw_heading(ui, "intro",
                 "3 connections are working together now. Everything on this computer goes through Zelvane.",
                 proportional(14), p.text_muted);
    ui.space(14);
    note(draw_button(ui, p, "primary", "See my connections", ButtonStyle::Primary, 0).clicked, "See my connections");
    ui.space(8);
    note(draw_button(ui, p, "secondary", "Cancel", ButtonStyle::Secondary, 0).clicked, "Cancel");
    ui.space(8);
    // This is the one element that uses spin_phase. Its result is not noted, so a busy button does
    // not show up as clicked.
    draw_button(ui, p, "busy", "Removing Zelvane", ButtonStyle::Busy, spin_phase);
    ui.space(12);
    draw_problem_card(ui, p, "problem",
                      Problem{"bad_code", "That pairing code did not work",
                              "Check the eight letters and digits of your invite and try again.", ""});
    ui.space(8);
    draw_warning_card(ui, p, "warning", Problem{"other_vpn", "Another VPN is active", "", ""});
    ui.space(14);
    draw_section(ui, p.text, p.text_muted, "connections", "Your connections", "2 of 3 in use");
    // The same section once more, this time without the optional text that the one above has.
    draw_section(ui, p.text, p.text_muted, "modes", "How to spread traffic", std::nullopt);
    draw_about_row(ui, p, "about-server", "Server",
                   "The address of your server. It comes with your invite. You can also paste the whole invite "
                   "link here.");
    draw_about_row(ui, p, "about-code", "Pairing code",
                   "Eight letters and digits from your invite. It works once and lasts 7 days.");
    const Rect row = ui.take_row(24);
    Painter painter = ui.painter();
    const float cy = row.centre().y;
    // The pair is laid out from right to left: the unit sits against the row's right edge, and its
    // measured left side tells where the number must end. With the edge at 460 and a unit 40 wide,
    // the unit starts at 420 and the number ends at 416.
    const Rect unit = text_at(painter, ImVec2(row.max.x, cy), Anchor::right_centre, "Mbit/s", proportional(12), p.text_muted);
    const Rect number = text_at(painter, ImVec2(unit.min.x - 4, cy), Anchor::right_centre, "42.7", semi(16), p.text);
    // One rectangle from the number's left side to the unit's right side, so both are explained as
    // a single value.
    explain_rect(ui, Rect{number.min, unit.max}, "total-rate", "Speed 42.7 Mbit/s",
                 "Download speed over all connections right now.", p.text, p.accent);
    ui.space(12);
    const DetailRow rows[] = {{"Server", "vpn.example.net"}, {"This computer", "office-pc"}};
    draw_detail_card(ui, p, "details", rows);
    ui.space(14);
    ui.push_centred();
    note(draw_text_button(ui, p.accent, "keep", "Keep Zelvane").clicked, "Keep Zelvane");
    ui.pop_centred();
    return clicked;
}

void draw_form_gallery(Ui& ui, const Palette& p, FormGalleryTexts& texts, LinkOpener& opener) {
    // Draws a label row and its text field from one salt. The row's salt gets a prefix, so "code"
    // becomes "about-code" and the two stay distinct.
    const auto field = [&](std::string_view salt, std::string_view label, std::string& text, TextFieldOptions options) {
        ui.space(14);
        draw_about_row(ui, p, std::string("about-").append(salt), label, "Explained.");
        // The field's name is its visible label, which is how tests find it. `options` is this
        // call's own copy, so setting the name does not touch the caller's.
        options.name = label;
        draw_text_field(ui, p, salt, text, options);
    };
    draw_heading(ui, "title", "Pair with a server", semi(28), p.text);
    field("empty", "Server", texts.empty, {.hint = "From your invite"});
    field("filled", "Computer name", texts.filled, {.hint = "From your invite"});
    // Nothing here gives this field the focus; whoever shows the page has to move it there.
    field("focused", "Focused field", texts.focused, {});
    field("code", "Pairing code", texts.code,
          {.font = semi(22), .hint = "From your invite", .centred = true, .problem = true});
    field("key", "Key", texts.key, {.masked = true});
    ui.space(14);
    ui.push_centred();
    draw_heading(ui, "hint",
                 "New here? Both of these come with your invite. If you have the link, click it or paste it in "
                 "either box.",
                 proportional(12), p.text_muted);
    ui.space(4);
    draw_link(ui, p.text_muted, "terms", "Read the terms", proportional(12), "https://zelvane.com/terms", opener);
    draw_link(ui, p.text_muted, "privacy", "Read the privacy notice", proportional(12), "https://zelvane.com/privacy",
              opener);
    ui.pop_centred();
    ui.space(14);
    // The scope lasts until the function returns, so anything drawn below it is disabled too.
    // Elements that should stay active belong above this line.
    DisabledScope off(ui);
    // Drawn without the helper, so it has no label row and must bring its own name.
    draw_text_field(ui, p, "dimmed", texts.dimmed, {.name = "Dimmed field"});
    ui.space(10);
    draw_button(ui, p, "dimmed-button", "Connect", ButtonStyle::Primary, 0);
}

}  // namespace zelv::testing

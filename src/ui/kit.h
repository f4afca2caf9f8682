#pragma once
// The widget kit every screen is drawn from, coloured from one Palette. Widgets keep no state
// of their own; what lasts between frames (focus, hover fades, a text field's cursor) lives in
// the Ui and in ImGui under the widget's id.
//
// Ids: every widget that registers an area takes a `salt`, a fixed word chosen by the caller
// ("main-action", "about-server"), as its first text argument. Its id is that word inside the
// current id scope (Ui::push_id, IdScope); a widget's parts derive their ids from it. A text
// never makes an id, so a label may change ("Connect" becomes "Cancel") without losing focus or
// hover, and two widgets with one text stay apart. Within one scope each salt names one widget;
// repeated parts (a card per connection) open a scope of their own, named after the item.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "backend/records.h"
#include "ui/link_opener.h"
#include "ui/painter.h"
#include "ui/palette.h"
#include "ui/ui.h"

namespace zelv {

class App;

enum class ButtonStyle : std::uint8_t { Primary = 0, Secondary = 1, Busy = 2 };

// Where text_at places its block relative to the point.
enum class Anchor : std::uint8_t { left_centre, centre_centre, right_centre, left_bottom, centre_bottom, right_bottom };

// The title row with the light and dark switch (its salts are its own: one header a screen).
// When the switch is clicked, returns whether the dark palette is wanted: the opposite of the
// palette shown. The caller stores that as its theme choice; it takes effect with the next
// frame's palette.
std::optional<bool> draw_header(Ui& ui, const Palette& palette);
// The same for the window: a click sets the App's theme choice to Light or Dark.
void draw_header(App& app, Ui& ui, const Palette& palette);

// One label in the font and colour, wrapped at the available width; inside a centred scope
// each wrapped line is centred.
void draw_heading(Ui& ui, std::string_view salt, std::string_view text, FontId font, Colour colour);

// The full-width button. `spin_phase` (in turns) turns the spinner of the Busy style, which
// never clicks.
Interaction draw_button(Ui& ui, const Palette& palette, std::string_view salt, std::string_view text,
                        ButtonStyle style, float spin_phase);

void draw_problem_card(Ui& ui, const Palette& palette, std::string_view salt, const Problem& problem);
void draw_warning_card(Ui& ui, const Palette& palette, std::string_view salt, const Problem& problem);
// The body of both cards: the tone's exclamation icon, `what` and `next`.
void draw_notice_body(Ui& ui, const Palette& palette, std::string_view salt, const Problem& problem, Colour tone);

// A section's title row with an optional note at its right edge.
void draw_section(Ui& ui, Colour title_colour, Colour note_colour, std::string_view salt, std::string_view title,
                  std::optional<std::string_view> note);

Interaction draw_text_button(Ui& ui, Colour colour, std::string_view salt, std::string_view text);

// A form row's label with an information icon that explains it; returns the icon's
// interaction.
Interaction draw_about_row(Ui& ui, const Palette& palette, std::string_view salt, std::string_view label,
                           std::string_view explanation);

// A hyperlink: the text, underlined under the pointer, focusable; a click, Space or Enter
// hands `url` to the opener.
Interaction draw_link(Ui& ui, Colour colour, std::string_view salt, std::string_view text, FontId font,
                      std::string_view url, LinkOpener& opener);

// A single-line text field over `text` in the field frame of the forms: `sunken` fill, a
// stroke in `bad` while `problem`, else in `accent` while it has keyboard focus, else in
// `border`. Tab reaches it in the focus order and starts editing (all selected); Tab, Enter,
// Escape or a click elsewhere end it; Space and Enter inside it never press another widget.
// While it is being edited, a text the caller changed since the last frame (the App filled it,
// a normaliser rewrote it) replaces the one edited, with the cursor at the end.
struct TextFieldOptions {
    FontId font = proportional(14);
    std::string_view hint;  // shown while empty
    std::string_view name;  // the accessible name; accessibility_label may give it instead
    bool centred = false;   // the text centred in the frame (the pairing code)
    bool masked = false;    // shown hidden, never copied or cut, its text kept out of the record
    bool problem = false;   // the shown problem concerns this field
    bool enabled = true;
};
struct TextFieldInteraction : Interaction {
    bool changed = false;     // the user edited the text this frame
    bool submitted = false;   // editing ended with Enter this frame
    bool focus_lost = false;  // editing ended this frame (Enter, Escape, Tab, a click elsewhere)
};
TextFieldInteraction draw_text_field(Ui& ui, const Palette& palette, std::string_view salt, std::string& text,
                                     const TextFieldOptions& options);

// The tooltip: after the pointer rests on the widget, and at once on keyboard focus.
void hover_text(Ui& ui, const Interaction& widget, std::string_view text, Colour colour);

// Makes a drawn value (a rate, a delay) focusable and explained: the rectangle grown by 2.
Interaction explain_rect(Ui& ui, Rect rect, std::string_view salt, std::string_view accessible_text,
                         std::string_view tooltip, Colour tooltip_colour, Colour focus_colour);

// Names the widget with that id for assistive technology (text fields after their label).
void accessibility_label(Ui& ui, WidgetId id, std::string_view text);

// One line of text placed by its anchor; returns the block's rectangle, also when empty.
Rect text_at(Painter& painter, ImVec2 point, Anchor anchor, std::string_view text, FontId font, Colour colour);

// The text as it fits on one line of that width: whole, or cut before a character and ended
// with "…" (just the ellipsis when not even one character fits).
std::string fit_text(const Painter& painter, FontId font, std::string_view text, float width);

// 17 points from angle a0 to a1 (radians; clockwise on screen) at equal steps.
std::array<ImVec2, 17> arc_points(float cx, float cy, float radius, float a0, float a1);

// A rectangle stroke of width 2 just outside `rect`, while the widget shows keyboard focus.
void draw_focus_ring(Painter& painter, const Interaction& widget, Rect rect, float corner_radius, Colour colour);

// Label and value rows in a card (the celebration and waiting screens). Each row's id is its
// label inside the card's.
struct DetailRow {
    std::string_view label;
    std::string_view value;
};
void draw_detail_card(Ui& ui, const Palette& palette, std::string_view salt, std::span<const DetailRow> rows);

}  // namespace zelv

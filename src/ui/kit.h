#pragma once
// The widget kit every screen is drawn from, coloured from one Palette. Widgets keep no state
// of their own; what lasts between frames (focus, hover fades) lives in the Ui.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "backend/records.h"
#include "ui/painter.h"
#include "ui/palette.h"
#include "ui/ui.h"

namespace zelv {

class App;

enum class ButtonStyle : std::uint8_t { Primary = 0, Secondary = 1, Busy = 2 };

// Where text_at places its block relative to the point.
enum class Anchor : std::uint8_t { left_centre, centre_centre, right_centre, left_bottom, centre_bottom, right_bottom };

// The title row with the light and dark switch. When the switch is clicked, returns whether
// the dark palette is wanted: the opposite of the palette shown. The caller stores that as
// its theme choice; it takes effect with the next frame's palette.
std::optional<bool> draw_header(Ui& ui, const Palette& palette);
// The same for the window: a click sets the App's theme choice to Light or Dark.
void draw_header(App& app, Ui& ui, const Palette& palette);

// One label in the font and colour, wrapped at the available width.
void draw_heading(Ui& ui, std::string_view text, FontId font, Colour colour);

// The full-width button. `spin_phase` (in turns) turns the spinner of the Busy style, which
// never clicks.
Response draw_button(Ui& ui, const Palette& palette, std::string_view text, ButtonStyle style, float spin_phase);

void draw_problem_card(Ui& ui, const Palette& palette, const Problem& problem);
void draw_warning_card(Ui& ui, const Palette& palette, const Problem& problem);
// The body of both cards: the tone's exclamation icon, `what` and `next`.
void draw_notice_body(Ui& ui, const Palette& palette, const Problem& problem, Colour tone);

// A section's title row with an optional note at its right edge.
void draw_section(Ui& ui, Colour title_colour, Colour note_colour, std::string_view title,
                  std::optional<std::string_view> note);

Response draw_text_button(Ui& ui, Colour colour, std::string_view text);

// A form row's label with an information icon that explains it; returns the icon's response.
// `id_salt` is a short fixed word per row.
Response draw_about_row(Ui& ui, const Palette& palette, std::string_view label, std::string_view id_salt,
                        std::string_view explanation);

// The response's tooltip: after the pointer rests on it, and at once on keyboard focus.
void hover_text(Ui& ui, const Response& response, std::string_view text, Colour colour);

// Makes a drawn value (a rate, a delay) focusable and explained: the rectangle grown by 2.
Response explain_rect(Ui& ui, Rect rect, WidgetId id, std::string_view accessible_text, std::string_view tooltip,
                      Colour tooltip_colour, Colour focus_colour);

// Names the widget with that id for assistive technology (text fields after their label).
void accessibility_label(Ui& ui, WidgetId id, std::string_view text);

// One line of text placed by its anchor; returns the block's rectangle, also when empty.
Rect text_at(Painter& painter, ImVec2 point, Anchor anchor, std::string_view text, FontId font, Colour colour);

// 17 points from angle a0 to a1 (radians; clockwise on screen) at equal steps.
std::array<ImVec2, 17> arc_points(float cx, float cy, float radius, float a0, float a1);

// A rectangle stroke of width 2 just outside `rect`, while the response has keyboard focus.
void draw_focus_ring(Painter& painter, const Response& response, Rect rect, float corner_radius, Colour colour);

// Label and value rows in a card (the celebration and waiting screens).
struct DetailRow {
    std::string_view label;
    std::string_view value;
};
void draw_detail_card(Ui& ui, const Palette& palette, std::span<const DetailRow> rows);

}  // namespace zelv

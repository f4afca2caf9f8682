#pragma once
// The fields of the setup screen's form: the server, and the pairing code or the fixed key,
// each under a row that explains it. The form keeps the App's form texts up to date while the
// user types, turns a pasted invite link into a filled form and shows the typed code in its
// display form. It sends nothing itself.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "backend/records.h"
#include "ui/palette.h"
#include "ui/ui.h"

namespace zelv {

class App;

// Which field the shown problem concerns, by its slug.
enum class ProblemField : std::uint8_t { server = 0, code = 1, none = 2 };
ProblemField problem_field_for(const std::optional<Problem>& problem);

// A typed code in its display form: the ASCII letters and digits in upper case, at most
// eight, with a dash before the fifth. Anything else is dropped.
std::string normalise_typed_code(std::string_view typed);

// Draws the form into the form card. `submit_requested` becomes true when Enter ended the
// editing of a field this frame (it is never set back to false here). While `busy` the fields
// are dimmed and take no input.
void draw_pairing_form(bool& submit_requested, App& app, const Palette& palette, ProblemField problem_field,
                       bool busy, Ui& ui);

}  // namespace zelv

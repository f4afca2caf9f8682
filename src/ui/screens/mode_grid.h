#pragma once
// "How Zelvane works": the four ways to spread traffic, two cards a row, the one the service
// reports outlined.
#include <array>
#include <string_view>

#include "backend/records.h"
#include "ui/painter.h"
#include "ui/palette.h"
#include "ui/ui.h"

namespace zelv {

class App;

struct ModeCard {
    Mode mode;
    std::string_view title;
    std::string_view subtitle;
    std::string_view description;  // the tooltip
};

// In display order: left then right, first row then second.
inline constexpr std::array<ModeCard, 4> MODE_CARDS{{
    {Mode::streaming, "Stillfold", "Best for almost everyone",
     "Calls and live video stay steady when a connection misbehaves, and Rushfold keeps downloads fast at the same "
     "time."},
    {Mode::speed, "Downloads only", "Treats everything as a download",
     "Uses every connection together, with Rushfold keeping downloads fast. Calls get no special care, so choose "
     "Stillfold unless you have a reason."},
    {Mode::redundant, "Never drop", "Sent on every connection",
     "Sends everything over every connection, so a failure goes unnoticed."},
    {Mode::failover, "One at a time", "Next one if it fails", "Stays on your best connection and moves if it fails."},
}};

// The grid; a click on a card other than the selected one sends set_mode (one a frame).
void draw_mode_grid(App& app, const Palette& palette, Ui& ui);

// The mode's icon in a square box (22 points in the cards); measures scale with its side.
void draw_mode_icon(Painter& painter, Rect box, Mode mode, Colour colour);

}  // namespace zelv

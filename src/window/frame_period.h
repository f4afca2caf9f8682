#pragma once
// How soon the window wants its next frame when no input comes: rarely at rest, often while
// something on screen moves, and when the Ui says something is due.
#include <optional>

#include "core/clock.h"

namespace zelv {

class App;

inline constexpr Millis IDLE_FRAME_PERIOD{250};
inline constexpr Millis BUSY_FRAME_PERIOD{33};

// Busy with animations on: connecting or reconnecting, waiting for approval, a setup step in
// progress, or the removal spinner turning. `ui_due_in`: seconds until the Ui needs a frame
// (a fade moving, a tooltip's rest ending), which brings the frame forward.
Millis frame_period(const App& app, std::optional<double> ui_due_in);

}  // namespace zelv

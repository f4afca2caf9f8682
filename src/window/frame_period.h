#pragma once
// How soon the window wants its next frame when no input comes: rarely at rest, often while
// something on screen moves.
#include "core/clock.h"

namespace zelv {

class App;

inline constexpr Millis IDLE_FRAME_PERIOD{250};
inline constexpr Millis BUSY_FRAME_PERIOD{33};

// Busy with animations on: connecting or reconnecting, waiting for approval, a setup step in
// progress, or the removal spinner turning. `ui_moving`: a hover fade or a tier slide has not
// reached its end yet.
Millis frame_period(const App& app, bool ui_moving);

}  // namespace zelv

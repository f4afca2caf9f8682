#pragma once
// A window timer that fires when a steady time comes, for loops that only timer messages reach.
#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "core/clock.h"
#include "platform/deadline.h"

namespace zelv::platform {

inline void set_timer_until(HWND window, UINT_PTR id, SteadyTime due) {
    const std::int64_t left = std::max<std::int64_t>(millis_until(due, USER_TIMER_MAXIMUM), USER_TIMER_MINIMUM);
    SetTimer(window, id, static_cast<UINT>(left), nullptr);
}

}  // namespace zelv::platform

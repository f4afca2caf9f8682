#pragma once
// Time left until a deadline, as the whole milliseconds that wait calls take (rounded up,
// so a wait never ends before its deadline).
#include <chrono>
#include <cstdint>

#include "core/clock.h"

namespace zelv::platform {

// 0 when the deadline has passed; at most `cap`, which stands for waiting without end.
inline std::int64_t millis_until(SteadyTime deadline, std::int64_t cap) {
    const SteadyTime now = std::chrono::steady_clock::now();
    if (deadline <= now) return 0;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
    return left < cap ? left : cap;
}

}  // namespace zelv::platform

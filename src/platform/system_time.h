#pragma once
// Wall-clock time as Windows keeps it for files: 100 ns units since 1601-01-01 (UTC). One
// integer type on both systems, so that comparing a file's time with now is exact.
#include <chrono>
#include <compare>
#include <cstdint>

namespace zelv::platform {

using SystemTicks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

struct SystemTime {
    SystemTicks since_1601{};
    auto operator<=>(const SystemTime&) const = default;
};

inline SystemTicks operator-(SystemTime later, SystemTime earlier) { return later.since_1601 - earlier.since_1601; }

// The current system time.
SystemTime system_time_now();

}  // namespace zelv::platform

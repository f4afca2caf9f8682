#pragma once
// Which icon a tick shows and when the next tick comes, from the summary's icon kind and
// throughput: the faster the traffic, the faster the animation.
#include <cstdint>
#include <optional>

#include "core/clock.h"
#include "tray/tray_icon.h"

namespace zelv {

inline constexpr double ANIMATE_FROM_BPS = 64'000;
inline constexpr double MEDIUM_FROM_BPS = 2'000'000;
inline constexpr double FAST_FROM_BPS = 50'000'000;
inline constexpr Millis STILL_INTERVAL{1000};
inline constexpr Millis CONNECTING_INTERVAL{200};
inline constexpr Millis SLOW_INTERVAL{500};
inline constexpr Millis MEDIUM_INTERVAL{330};
inline constexpr Millis FAST_INTERVAL{250};

struct IconChoice {
    bool animated = false;
    IconKind kind = IconKind::Off;
    std::uint32_t frame = 0;  // animated only
    bool operator==(const IconChoice&) const = default;
};

struct TickPlan {
    IconChoice icon;
    Millis interval{STILL_INTERVAL};
    bool operator==(const TickPlan&) const = default;
};

// tick_count: the count after this tick's increment. A throughput that is not a number
// animates nothing.
TickPlan plan_tick(IconKind kind, double throughput, bool animate, std::uint64_t tick_count);

// Whether the notification area must be handed a new image: always at first, else when the
// choice changed (a still icon has no frame).
bool image_changed(const std::optional<IconChoice>& last, const IconChoice& next);

}  // namespace zelv

/*
 * Turns an icon kind and a throughput into a frame and a delay without keeping state;
 * image_changed then compares the choice with the last one.
 */
#include "tray/tray_schedule.h"

namespace zelv {

TickPlan plan_tick(IconKind kind, double throughput, bool animate, std::uint64_t tick_count) {
    // The remainder stays below ICON_FRAMES however far the count grows.
    const auto frame = static_cast<std::uint32_t>(tick_count % ICON_FRAMES);
    switch (kind) {
    case IconKind::Connected:
        // Written so that NaN fails the test and keeps the still icon.
        if (animate && throughput >= ANIMATE_FROM_BPS) {
            // Tested from the highest threshold down: 3,000,000 bit/s misses FAST_FROM_BPS but
            // reaches MEDIUM_FROM_BPS, so MEDIUM_INTERVAL applies.
            const Millis interval = throughput >= FAST_FROM_BPS     ? FAST_INTERVAL
                                    : throughput >= MEDIUM_FROM_BPS ? MEDIUM_INTERVAL
                                                                    : SLOW_INTERVAL;
            return {{true, kind, frame}, interval};
        }
        return {{false, kind, 0}, STILL_INTERVAL};
    case IconKind::Connecting:
        // Without animation the first frame still tells connecting from connected.
        if (animate) return {{true, kind, frame}, CONNECTING_INTERVAL};
        return {{true, kind, 0}, STILL_INTERVAL};
    case IconKind::Off:
    case IconKind::Alert:
        break;
    }
    return {{false, kind, 0}, STILL_INTERVAL};
}

bool image_changed(const std::optional<IconChoice>& last, const IconChoice& next) {
    if (!last || last->animated != next.animated || last->kind != next.kind) return true;
    // Two still choices of one kind count as equal even if their frame fields differ.
    return next.animated && last->frame != next.frame;
}

}  // namespace zelv

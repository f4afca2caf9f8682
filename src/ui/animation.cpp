/*
 * Keeps one entry per widget id and moves it towards its target with the frame time. A frame runs
 * begin_frame, then the animate calls, then end_frame, which drops entries not asked for. A
 * dropped widget that returns starts at its target, without a transition.
 */
#include "ui/animation.h"

#include <algorithm>

namespace zelv {

void AnimationStore::begin_frame(double now, bool animate) {
    now_ = now;
    animate_ = animate;
    moving_ = false;
    for (Entry& e : entries_) e.seen = false;
}

void AnimationStore::end_frame() {
    std::erase_if(entries_, [](const Entry& e) { return !e.seen; });
}

AnimationStore::Entry* AnimationStore::find(WidgetId id) {
    const auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    return it == entries_.end() ? nullptr : &*it;
}

AnimationStore::Entry& AnimationStore::start(WidgetId id, float value) {
    return entries_.emplace_back(Entry{id, value, value, value, now_, now_, true});
}

float AnimationStore::animate_bool(WidgetId id, bool on, float duration) {
    const float target = on ? 1.0f : 0.0f;
    Entry* e = find(id);
    if (!e) return start(id, target).value;
    e->seen = true;
    // A clock that steps back counts as no time passed, so the value never moves the wrong way.
    const auto dt = static_cast<float>(std::max(0.0, now_ - e->updated));
    e->updated = now_;
    if (!animate_ || duration <= 0) {
        e->value = target;
    } else {
        // With a duration of 0.2 and 0.05 seconds passed, the value moves by 0.25. A reversal
        // midway carries on from the current value.
        const float step = dt / duration;
        e->value = on ? std::min(1.0f, e->value + step) : std::max(0.0f, e->value - step);
    }
    if (e->value != target) moving_ = true;
    return e->value;
}

float AnimationStore::animate_value(WidgetId id, float target, float duration) {
    Entry* e = find(id);
    if (!e) return start(id, target).value;
    e->seen = true;
    if (target != e->target) {
        // Starting from the value now shown avoids a jump when the target changes midway.
        e->from = e->value;
        e->target = target;
        e->since = now_;
    }
    const double t = (!animate_ || duration <= 0) ? 1.0 : std::clamp((now_ - e->since) / duration, 0.0, 1.0);
    // At the end the target is taken as is, since a rounding remainder would keep moving_ set for
    // good.
    e->value = t >= 1.0 ? target : e->from + (target - e->from) * static_cast<float>(t);
    if (e->value != target) moving_ = true;
    return e->value;
}

}  // namespace zelv

#pragma once
// Animated values keyed by widget id, driven by the frame time. Values that nobody asked for
// in a frame are forgotten, so the store holds only what is on screen.
#include <vector>

#include "ui/widget_id.h"

namespace zelv {

class AnimationStore {
public:
    void begin_frame(double now, bool animate);
    void end_frame();

    // Follows `on` linearly between 0 and 1 in `duration` seconds; starts at its target.
    float animate_bool(WidgetId id, bool on, float duration);
    // Moves linearly from where it was to a new `target` in `duration` seconds; starts there.
    float animate_value(WidgetId id, float target, float duration);

    // Some value has not reached its target yet: the caller should ask for frames soon.
    bool moving() const { return moving_; }

private:
    struct Entry {
        WidgetId id = 0;
        float value = 0;
        float from = 0;
        float target = 0;
        double since = 0;    // when `target` was set (animate_value)
        double updated = 0;  // last frame it was asked for (animate_bool)
        bool seen = false;
    };
    Entry* find(WidgetId id);
    Entry& start(WidgetId id, float value);

    std::vector<Entry> entries_;
    double now_ = 0;
    bool animate_ = true;
    bool moving_ = false;
};

}  // namespace zelv

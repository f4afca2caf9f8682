#pragma once
// Input waits here until a frame takes it. Dear ImGui 1.86 reads button and key states once a
// frame, so a press and a release that both arrive between two frames would cancel out and
// the click would be lost. Each frame therefore takes the input in order up to the second
// change of the same button or key; the rest waits for the next frame, which comes at once.
#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

namespace zelv::platform {

// The control of an event that changes no button or key state (a move, a character, a wheel
// turn, a change of focus).
inline constexpr int NO_CONTROL = -1;
// Mouse buttons are controls by Dear ImGui's numbers; key codes are added to this.
inline constexpr int FIRST_KEY_CONTROL = 16;

template <class Payload>
class InputQueue {
public:
    // `control` names the button or key whose state the event changes, or NO_CONTROL.
    void push(int control, Payload payload) { events_.push_back(Event{control, std::move(payload)}); }
    bool empty() const { return events_.empty(); }

    // Hands this frame's share of the input to `deliver`, oldest first.
    template <class Deliver>
    void release_frame(Deliver&& deliver) {
        changed_.clear();
        while (!events_.empty()) {
            Event& e = events_.front();
            if (e.control != NO_CONTROL) {
                if (std::find(changed_.begin(), changed_.end(), e.control) != changed_.end()) return;
                changed_.push_back(e.control);
            }
            Payload payload = std::move(e.payload);
            events_.pop_front();
            deliver(payload);
        }
    }

private:
    struct Event {
        int control;
        Payload payload;
    };
    std::deque<Event> events_;
    std::vector<int> changed_;  // of the frame being released
};

}  // namespace zelv::platform

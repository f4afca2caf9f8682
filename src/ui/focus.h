#pragma once
// Keyboard focus over our own widgets (Dear ImGui 1.86 tabs only through its own inputs).
// Each frame the focusable widgets register in drawing order; Tab and Shift+Tab move along the
// previous frame's order, so the move shows in the frame of the key press. A click on a
// focusable widget focuses it without showing the ring; the ring shows after keyboard use.
#include <optional>
#include <vector>

#include "ui/widget_id.h"

namespace zelv {

struct FocusKeys {
    bool tab = false;
    bool shift = false;
    bool pointer_pressed = false;  // primary button went down this frame
};

struct FocusVisit {
    bool focused = false;  // keyboard input goes to this widget
    bool ring = false;     // focused and shown (ring, tooltip)
    bool moved_here = false;  // reached by Tab this frame: scroll it into view
};

class FocusManager {
public:
    void begin_frame(const FocusKeys& keys);
    // `pressed_here`: the pointer went down on this widget this frame.
    FocusVisit visit(WidgetId id, bool pressed_here);
    void end_frame();
    // The widget gives focus up (a text field whose editing ended); the next Tab goes on from
    // it.
    void release(WidgetId id);

private:
    std::optional<WidgetId> focused_;
    std::optional<WidgetId> tab_from_;  // released: Tab starts after it
    bool visible_ = false;
    bool moved_ = false;
    bool pointer_pressed_ = false;
    bool pointer_taken_ = false;
    std::vector<WidgetId> order_;       // this frame
    std::vector<WidgetId> last_order_;  // the frame before
};

}  // namespace zelv

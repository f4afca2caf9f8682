/*
 * Tracks which widget has keyboard focus across frames. begin_frame applies Tab to the previous
 * order, visit records each widget and applies a press, and end_frame drops stale focus and swaps
 * the orders. The calls must come in that sequence, once per frame.
 */
#include "ui/focus.h"

#include <algorithm>

namespace zelv {

void FocusManager::begin_frame(const FocusKeys& keys) {
    moved_ = false;
    pointer_pressed_ = keys.pointer_pressed;
    pointer_taken_ = false;
    order_.clear();
    if (!keys.tab || last_order_.empty()) return;
    const auto n = static_cast<std::ptrdiff_t>(last_order_.size());
    const std::optional<WidgetId> from = focused_ ? focused_ : tab_from_;
    const auto at = from ? std::find(last_order_.begin(), last_order_.end(), *from) : last_order_.end();
    std::ptrdiff_t next = 0;
    if (at == last_order_.end()) {
        next = keys.shift ? n - 1 : 0;
    } else {
        const std::ptrdiff_t i = at - last_order_.begin();
        // A remainder keeps its sign in C++, hence the added n: Shift+Tab from index 0 of 3 gives
        // (-1 + 3) % 3 = 2, the last widget.
        next = ((keys.shift ? i - 1 : i + 1) % n + n) % n;
    }
    focused_ = last_order_[static_cast<std::size_t>(next)];
    tab_from_.reset();
    visible_ = true;
    moved_ = true;
}

FocusVisit FocusManager::visit(WidgetId id, bool pressed_here) {
    order_.push_back(id);
    if (pressed_here && pointer_pressed_) {
        focused_ = id;
        tab_from_.reset();
        visible_ = false;
        pointer_taken_ = true;
    }
    const bool focused = focused_ == id;
    return FocusVisit{focused, focused && visible_, focused && moved_};
}

void FocusManager::release(WidgetId id) {
    if (focused_ != id) return;
    focused_.reset();
    tab_from_ = id;
}

void FocusManager::end_frame() {
    if (pointer_pressed_ && !pointer_taken_) {
        focused_.reset();
        tab_from_.reset();
    }
    // Checked before the swap, while order_ still holds this frame's widgets: one that was not
    // drawn loses focus.
    if (focused_ && std::find(order_.begin(), order_.end(), *focused_) == order_.end()) focused_.reset();
    std::swap(order_, last_order_);
}

}  // namespace zelv

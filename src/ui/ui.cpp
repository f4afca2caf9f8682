/*
 * Runs the frame's interaction on top of Dear ImGui. begin_frame samples the keys and moves queued
 * presses and values into the current frame; each widget then takes a place and goes through
 * interact, which combines pointer, focus and queued presses into one result and records an
 * accessibility node. tooltip works on that result and leaves at most one pending tooltip, which
 * end_frame draws last. Hover tracks pass from one frame to the next, which is how a rest of the
 * pointer is timed.
 */
#include "ui/ui.h"

#include <algorithm>
#include <utility>

namespace zelv {

namespace {

bool key_pressed(ImGuiKey key, bool repeat) { return ImGui::IsKeyPressedMap(key, repeat); }

}  // namespace

Ui::Ui(const FontSet& fonts) : fonts_(&fonts) {}

Ui::~Ui() = default;

void Ui::begin_frame(double now, bool animate, const Palette& palette) {
    const ImGuiIO& io = ImGui::GetIO();
    now_ = now;
    palette_ = palette;
    pointer_moved_ = io.MouseDelta.x != 0 || io.MouseDelta.y != 0;
    // Shift is left out on purpose of this test, so that Shift+Tab still reaches the focus
    // manager.
    const bool plain = !io.KeyCtrl && !io.KeyAlt && !io.KeySuper;
    // While a text field takes typing (it did in the last frame), Space and Enter belong to it.
    activate_ = plain && !io.WantTextInput &&
                (key_pressed(ImGuiKey_Space, false) || key_pressed(ImGuiKey_Enter, false) ||
                 key_pressed(ImGuiKey_KeyPadEnter, false));
    press_.reset();
    if (!queued_presses_.empty()) {
        press_ = queued_presses_.front();
        queued_presses_.erase(queued_presses_.begin());
    }
    // Values that no field took in the last frame are dropped here.
    values_ = std::exchange(queued_values_, {});
    next_frame_in_.reset();
    focus_.begin_frame(FocusKeys{plain && key_pressed(ImGuiKey_Tab, true), io.KeyShift, io.MouseClicked[0]});
    access_.clear();
    animations_.begin_frame(now, animate);
    // Last frame's tracks become the ones to continue from. A widget not hovered for a single
    // frame loses its track, and its rest starts again.
    std::swap(hover_now_, hover_before_);
    hover_now_.clear();
    tip_.active = false;
}

void Ui::end_frame() {
    focus_.end_frame();
    animations_.end_frame();
    if (animations_.moving()) need_frame_in(ANIMATION_FRAME);
    if (tip_.active) draw_tooltip();
}

void Ui::set_value_next_frame(WidgetId id, std::string text) { queued_values_.emplace_back(id, std::move(text)); }

// When several values were queued for one field, the last wins and all of them are removed, so a
// second call in the same frame returns none.
std::optional<std::string> Ui::take_new_value(WidgetId id) {
    std::optional<std::string> latest;
    for (auto& [field, text] : values_) {
        if (field == id) latest = std::move(text);
    }
    std::erase_if(values_, [id](const auto& v) { return v.first == id; });
    return latest;
}

void Ui::need_frame_in(double seconds) {
    seconds = std::max(0.0, seconds);
    // The earliest request wins: after 0.5 and then 0.033, the next frame is due in 0.033 seconds.
    if (!next_frame_in_ || seconds < *next_frame_in_) next_frame_in_ = seconds;
}

WidgetId Ui::make_id(std::string_view salt) const {
    return ImGui::GetID(salt.data(), salt.data() + salt.size());
}

void Ui::push_id(std::string_view salt) { ImGui::PushID(salt.data(), salt.data() + salt.size()); }

void Ui::pop_id() { ImGui::PopID(); }

float Ui::available_width() const { return std::max(0.0f, ImGui::GetContentRegionAvail().x); }

Rect Ui::place(float width, float height) {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    ImVec2 pos = window->DC.CursorPos;
    // With 300 available, an area 100 wide moves right by 100; one wider than the space stays at
    // the left edge. The cursor itself moves, so an ImGui item drawn next starts there too.
    if (centred_ > 0) pos.x += std::max(0.0f, (available_width() - width) / 2);
    window->DC.CursorPos = pos;
    return Rect::from_size(pos, ImVec2(width, height));
}

Rect Ui::take(float width, float height) {
    const Rect rect = place(width, height);
    ImGui::ItemSize(rect.size());
    return rect;
}

void Ui::space(float height) { ImGui::ItemSize(ImVec2(0, height)); }

void Ui::push_centred() { ++centred_; }

void Ui::pop_centred() { --centred_; }

void Ui::push_disabled(bool disabled) { ImGui::BeginDisabled(disabled); }

void Ui::pop_disabled() { ImGui::EndDisabled(); }

bool Ui::disabled() const { return (GImGui->CurrentItemFlags & ImGuiItemFlags_Disabled) != 0; }

// Calls must pair with end_framed in the same window, innermost first, since both work on the top
// of framed_.
void Ui::begin_framed(const FrameStyle& style) {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    Framed f;
    f.style = style;
    f.outer_min = window->DC.CursorPos;
    f.outer_right = f.outer_min.x + available_width();
    f.saved_content_right = window->ContentRegionRect.Max.x;
    f.saved_work_right = window->WorkRect.Max.x;
    // The frame is painted under the content once its height is known.
    if (splitters_.size() <= framed_.size()) splitters_.push_back(std::make_unique<ImDrawListSplitter>());
    // A splitter cannot be split again before it is merged, so each nesting depth has its own,
    // kept for reuse in later frames.
    ImDrawListSplitter& splitter = *splitters_[framed_.size()];
    splitter.Split(window->DrawList, 2);
    splitter.SetCurrentChannel(window->DrawList, 1);
    framed_.push_back(f);
    const float inner_right = f.outer_right - style.margin;
    // Narrowing the window's own limits makes available_width, and so every widget inside, respect
    // the right margin.
    window->ContentRegionRect.Max.x = inner_right;
    window->WorkRect.Max.x = inner_right;
    window->DC.CursorPos = f.outer_min + ImVec2(style.margin, style.margin);
    // The group gathers the content's extent, from which end_framed reads the bottom edge.
    ImGui::BeginGroup();
}

Rect Ui::end_framed() {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    ImGui::EndGroup();
    const float content_bottom = ImGui::GetItemRectMax().y;
    const Framed f = framed_.back();
    framed_.pop_back();
    window->ContentRegionRect.Max.x = f.saved_content_right;
    window->WorkRect.Max.x = f.saved_work_right;
    const Rect outer{f.outer_min, ImVec2(f.outer_right, content_bottom + f.style.margin)};
    // After the pop, the size of framed_ is again the index begin_framed used for this area.
    ImDrawListSplitter& splitter = *splitters_[framed_.size()];
    splitter.SetCurrentChannel(window->DrawList, 0);
    Painter p = painter();
    p.rect_fill(outer, f.style.corner_radius, f.style.fill);
    if (f.style.stroke_width > 0) {
        p.rect_stroke(outer, f.style.corner_radius, f.style.stroke_width, f.style.stroke, StrokeAlign::inside);
    }
    // Merging puts channel 0 before channel 1, so the fill and outline painted just now lie under
    // the content.
    splitter.Merge(window->DrawList);
    // Goes back to the top and takes the whole outer area, so that the next widget starts below
    // the bottom margin too.
    window->DC.CursorPos = outer.min;
    ImGui::ItemSize(outer.size());
    return outer;
}

// The pointer returned is good only until the vector next grows or is cleared.
Ui::HoverTrack* Ui::find_track(std::vector<HoverTrack>& tracks, WidgetId id) {
    const auto it = std::find_if(tracks.begin(), tracks.end(), [id](const HoverTrack& t) { return t.id == id; });
    return it == tracks.end() ? nullptr : &*it;
}

Interaction Ui::interact(WidgetId id, Rect rect, Sense sense, Role role, std::string_view name, WidgetState state) {
    const bool enabled = state.enabled && !disabled();
    const bool clickable = sense == Sense::click && enabled;
    const bool focusable = sense != Sense::hover && enabled;
    Interaction r;
    r.id = id;
    r.rect = rect;
    if (clickable) {
        // Registered with ImGui for hovering and pressing only; its own navigation stays off.
        ImGui::ItemAdd(rect.im(), id, nullptr, ImGuiItemFlags_NoNav);
        bool held = false;
        r.clicked = ImGui::ButtonBehavior(rect.im(), id, &r.hovered, &held, ImGuiButtonFlags_NoNavFocus);
        // Checked only for clickable widgets: a press queued for one that is disabled by now is
        // used up without effect.
        if (press_ == id) r.clicked = true;
    } else if (sense != Sense::edit) {
        ImGui::ItemAdd(rect.im(), id, nullptr, ImGuiItemFlags_NoNav);
    }
    if (!clickable && (enabled || (sense == Sense::hover && !disabled()))) {
        // Hover without claiming ImGui's hovered id, so that widgets inside a hovered row
        // still get the pointer. A text field registers itself later. A disabled widget is
        // not hovered, unless it only ever senses hover (a busy button keeps its tooltip).
        r.hovered = ImGui::IsWindowHovered() && ImGui::IsMouseHoveringRect(rect.min, rect.max);
    }
    if (focusable) {
        // Visits happen in drawing order, and disabled widgets make none.
        const FocusVisit visit = focus_.visit(id, r.hovered);
        r.has_focus = visit.focused;
        r.focused = visit.ring;
        if (visit.focused && clickable && activate_) r.clicked = true;
        if (visit.moved_here) ImGui::ScrollToRect(ImGui::GetCurrentWindow(), rect.im(), ImGuiScrollFlags_KeepVisibleEdgeY);
    }
    if (r.hovered) {
        const HoverTrack* before = find_track(hover_before_, id);
        HoverTrack track = before ? *before : HoverTrack{id, now_, false};
        // Until the tooltip shows, every movement restarts the rest; once shown, it stays while
        // the pointer moves within the widget.
        if (!track.shown && pointer_moved_) track.resting_since = now_;
        hover_now_.push_back(track);
    }
    AccessNode node;
    node.id = id;
    node.role = role;
    node.name.assign(name);
    node.rect = rect;
    node.enabled = enabled;
    node.selected = state.selected;
    node.focusable = focusable;
    node.clickable = clickable;
    node.focused = r.has_focus;  // also when a click gave it, with no ring shown
    node.hovered = r.hovered;
    access_.add(std::move(node));
    return r;
}

// Needs the result of this frame's interact, which made the hover track looked up here. The
// accessibility node gets the text even when nothing is shown.
void Ui::tooltip(const Interaction& widget, std::string_view text, Colour colour) {
    access_.set_tooltip(widget.id, text);
    bool by_pointer = false;
    if (widget.hovered) {
        if (HoverTrack* track = find_track(hover_now_, widget.id)) {
            // A small allowance, so that a rest of exactly the delay counts.
            const double rested = now_ - track->resting_since;
            if (track->shown || rested >= TOOLTIP_DELAY - 1e-6) {
                track->shown = true;
                by_pointer = true;
            } else {
                // Without input no frame would come to show it: after a rest of 0.1 s, one is
                // asked for in 0.2 s.
                need_frame_in(TOOLTIP_DELAY - rested);
            }
        }
    }
    if (!by_pointer && !widget.focused) return;
    // The pointer's tooltip wins over the focused widget's.
    if (tip_.active && tip_.by_pointer && !by_pointer) return;
    // Otherwise the later call replaces the earlier, so a pointer's tooltip also takes over from a
    // focused widget drawn before it.
    tip_.active = true;
    tip_.by_pointer = by_pointer;
    tip_.anchor = widget.rect;
    tip_.text.assign(text);
    tip_.colour = colour;
}

Painter Ui::painter() { return Painter(ImGui::GetWindowDrawList(), fonts_, log_); }

}  // namespace zelv

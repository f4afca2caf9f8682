#pragma once
// The interaction layer over Dear ImGui 1.86 that every widget goes through: layout in the
// current ImGui window, stable ids, hover and click, keyboard focus with Tab, disabled areas,
// tooltips (after a rest of the pointer, and at once on keyboard focus), the accessibility
// record, animations and framed areas. One Ui lives as long as the window; frames run between
// begin_frame and end_frame, inside ImGui's NewFrame and Render.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/access.h"
#include "ui/animation.h"
#include "ui/focus.h"
#include "ui/font_set.h"
#include "ui/geometry.h"
#include "ui/painter.h"
#include "ui/palette.h"
#include "ui/widget_id.h"

namespace zelv {

inline constexpr double TOOLTIP_DELAY = 0.3;     // seconds the pointer rests before a tooltip
inline constexpr float TOOLTIP_MAX_WIDTH = 230;  // points; longer texts wrap
inline constexpr float HOVER_FADE = 0.12f;       // seconds
inline constexpr double ANIMATION_FRAME = 0.033;  // seconds between frames while something moves

// Flags for the window the screens draw in. Tab belongs to our focus manager, so ImGui's own
// tabbing is off there.
inline constexpr ImGuiWindowFlags PAGE_WINDOW_FLAGS =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
    ImGuiWindowFlags_NoNavInputs | ImGuiWindowFlags_NoBringToFrontOnFocus;

// What a widget senses. Everything clickable is also focusable; `edit` is a text field, which
// registers itself with ImGui and takes the keyboard while it has focus.
enum class Sense : std::uint8_t { hover, focus, click, edit };

// How a widget reports itself besides its role and name.
struct WidgetState {
    bool enabled = true;
    bool selected = false;  // the current one of a choice (a mode card, a tier segment)
};

// What happened to a widget this frame.
struct Interaction {
    WidgetId id = 0;
    Rect rect;
    bool hovered = false;
    bool clicked = false;    // by the pointer, Space or Enter while focused, or press_next_frame
    bool focused = false;    // keyboard focus shown: draw the ring
    bool has_focus = false;  // keyboard input goes to it, also after a click (no ring then)
};

// The frame and outline of a framed area.
struct FrameStyle {
    float margin = 0;
    float corner_radius = 0;
    Colour fill;
    float stroke_width = 0;
    Colour stroke;
};

class Ui {
public:
    explicit Ui(const FontSet& fonts);
    ~Ui();
    Ui(const Ui&) = delete;
    Ui& operator=(const Ui&) = delete;

    // `now` in seconds from a steady clock; `animate` false makes every animation instant.
    void begin_frame(double now, bool animate, const Palette& palette);
    // Shows the frame's tooltip and closes the frame's focus and animation bookkeeping.
    void end_frame();

    // The frame's time, for spinners that turn with it.
    double time() const { return now_; }
    const FontSet& fonts() const { return *fonts_; }
    // After end_frame: in how many seconds the window needs its next frame without input
    // (an animation moving, a tooltip's rest ending, a text cursor blinking, a press queued);
    // none when nothing is due.
    std::optional<double> next_frame_in() const {
        return queued_presses_.empty() && queued_values_.empty() ? next_frame_in_ : std::optional<double>(0);
    }

    // Ids: a salt inside the current id scope.
    WidgetId make_id(std::string_view salt) const;
    void push_id(std::string_view salt);
    void pop_id();

    // Layout, top to bottom in the current window. `take` centres the area in the available
    // width inside a centred scope.
    float available_width() const;
    Rect take(float width, float height);
    Rect take_row(float height) { return take(available_width(), height); }
    // Where `take` would put the area, without taking it: for an ImGui item that lays itself
    // out (a text field).
    Rect place(float width, float height);
    void space(float height);
    void push_centred();
    void pop_centred();
    bool centred() const { return centred_ > 0; }
    // Areas with a fill and an outline around whatever is drawn between begin and end, at the
    // full available width. They nest.
    void begin_framed(const FrameStyle& style);
    Rect end_framed();

    // Disabled areas nest, as ImGui's own (ImGui::BeginDisabled counts too): what is drawn
    // inside is dimmed by ImGui's disabled alpha, takes no pointer or keyboard input, is left
    // out of the focus order and reported disabled.
    void push_disabled(bool disabled = true);
    void pop_disabled();
    bool disabled() const;

    // Registers a widget for this frame: pointer, focus, and its accessibility node.
    Interaction interact(WidgetId id, Rect rect, Sense sense, Role role, std::string_view name, WidgetState state = {});
    // The widget's tooltip: in its accessibility node, and shown after the pointer rested on it
    // or while it has keyboard focus.
    void tooltip(const Interaction& widget, std::string_view text, Colour colour);
    void set_accessible_name(WidgetId id, std::string_view name) { access_.set_name(id, name); }
    // A text field's value in its node (left empty when masked).
    void set_field_value(WidgetId id, std::string_view value, bool masked) { access_.set_value(id, value, masked); }
    const AccessRecord& access() const { return access_; }
    // Presses the widget in the next frame as a click would (assistive technology's invoke).
    // One press a frame, as a pointer gives: presses asked for together follow in order.
    void press_next_frame(WidgetId id) { queued_presses_.push_back(id); }
    // Gives the text field a new text in the next frame as if the user had typed it there
    // (assistive technology's set value); lost when that frame draws no such field.
    void set_value_next_frame(WidgetId id, std::string text);
    // For the text field being drawn: the text given to it for this frame, if any.
    std::optional<std::string> take_new_value(WidgetId id);
    // A text field's editing ended (Enter, Escape): it lets the keyboard go, and Tab goes on
    // from it.
    void release_focus(WidgetId id) { focus_.release(id); }

    float animate_bool(WidgetId id, bool on, float duration) { return animations_.animate_bool(id, on, duration); }
    float animate_value(WidgetId id, float target, float duration) {
        return animations_.animate_value(id, target, duration);
    }
    // Something that is not an animation of the store needs a frame in `seconds` (a text
    // cursor's blink).
    void need_frame_in(double seconds);

    // A painter on the current window's draw list.
    Painter painter();
    // Tests record every shape drawn through this Ui's painters; null stops it.
    void set_shape_log(ShapeLog* log) { log_ = log; }

private:
    struct Framed {
        FrameStyle style;
        ImVec2 outer_min;
        float outer_right = 0;
        float saved_content_right = 0;
        float saved_work_right = 0;
    };
    struct HoverTrack {
        WidgetId id = 0;
        double resting_since = 0;
        bool shown = false;
    };
    struct PendingTooltip {
        bool active = false;
        bool by_pointer = false;
        Rect anchor;
        std::string text;
        Colour colour;
    };
    static HoverTrack* find_track(std::vector<HoverTrack>& tracks, WidgetId id);
    void draw_tooltip();

    const FontSet* fonts_;
    Palette palette_ = DARK_PALETTE;
    double now_ = 0;
    bool pointer_moved_ = false;
    bool activate_ = false;
    std::vector<WidgetId> queued_presses_;  // the first for the next frame
    std::optional<WidgetId> press_;         // this frame
    std::vector<std::pair<WidgetId, std::string>> queued_values_, values_;  // next frame, this frame
    std::optional<double> next_frame_in_;
    FocusManager focus_;
    AccessRecord access_;
    AnimationStore animations_;
    std::vector<HoverTrack> hover_now_, hover_before_;
    PendingTooltip tip_;
    int centred_ = 0;  // depth of centred scopes
    std::vector<Framed> framed_;
    std::vector<std::unique_ptr<ImDrawListSplitter>> splitters_;
    ShapeLog* log_ = nullptr;
};

// RAII for an id scope.
class IdScope {
public:
    IdScope(Ui& ui, std::string_view salt) : ui_(ui) { ui_.push_id(salt); }
    ~IdScope() { ui_.pop_id(); }
    IdScope(const IdScope&) = delete;
    IdScope& operator=(const IdScope&) = delete;

private:
    Ui& ui_;
};

// RAII for a top-down area whose contents are centred horizontally.
class CentredScope {
public:
    explicit CentredScope(Ui& ui) : ui_(ui) { ui_.push_centred(); }
    ~CentredScope() { ui_.pop_centred(); }
    CentredScope(const CentredScope&) = delete;
    CentredScope& operator=(const CentredScope&) = delete;

private:
    Ui& ui_;
};

// RAII for a disabled area; `disabled` false opens a scope that changes nothing.
class DisabledScope {
public:
    explicit DisabledScope(Ui& ui, bool disabled = true) : ui_(ui) { ui_.push_disabled(disabled); }
    ~DisabledScope() { ui_.pop_disabled(); }
    DisabledScope(const DisabledScope&) = delete;
    DisabledScope& operator=(const DisabledScope&) = delete;

private:
    Ui& ui_;
};

}  // namespace zelv

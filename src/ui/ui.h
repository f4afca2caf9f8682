#pragma once
// The interaction layer over Dear ImGui 1.86 that every widget goes through: layout in the
// current ImGui window, stable ids, hover and click, keyboard focus with Tab, tooltips (after a
// rest of the pointer, and at once on keyboard focus), the accessibility record, animations
// and framed areas. One Ui lives as long as the window; frames run between begin_frame and
// end_frame, inside ImGui's NewFrame and Render.
#include <memory>
#include <string>
#include <string_view>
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

// Flags for the window the screens draw in. Tab belongs to our focus manager, so ImGui's own
// tabbing is off there.
inline constexpr ImGuiWindowFlags PAGE_WINDOW_FLAGS =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
    ImGuiWindowFlags_NoNavInputs | ImGuiWindowFlags_NoBringToFrontOnFocus;

// What a widget senses. Everything clickable is also focusable.
enum class Sense : std::uint8_t { hover, focus, click };

// What happened to a widget this frame.
struct Response {
    WidgetId id = 0;
    Rect rect;
    bool hovered = false;
    bool clicked = false;  // by the pointer, or Space or Enter while focused
    bool focused = false;  // keyboard focus shown: draw the ring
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
    // Something animates: ask for the next frame soon.
    bool wants_fast_frames() const { return animations_.moving(); }

    // Ids: a salt inside the current id scope.
    WidgetId make_id(std::string_view salt) const;
    void push_id(std::string_view salt);
    void pop_id();

    // Layout, top to bottom in the current window. `take` centres the area in the available
    // width inside a centred scope.
    float available_width() const;
    Rect take(float width, float height);
    Rect take_row(float height) { return take(available_width(), height); }
    void space(float height);
    void push_centred();
    void pop_centred();
    // Areas with a fill and an outline around whatever is drawn between begin and end, at the
    // full available width. They nest.
    void begin_framed(const FrameStyle& style);
    Rect end_framed();

    // Registers a widget for this frame: pointer, focus, and its accessibility node.
    Response interact(WidgetId id, Rect rect, Sense sense, Role role, std::string_view name, bool enabled = true);
    // The widget's tooltip: in its accessibility node, and shown after the pointer rested on it
    // or while it has keyboard focus.
    void tooltip(const Response& response, std::string_view text, Colour colour);
    void set_accessible_name(WidgetId id, std::string_view name) { access_.set_name(id, name); }
    const AccessRecord& access() const { return access_; }

    float animate_bool(WidgetId id, bool on, float duration) { return animations_.animate_bool(id, on, duration); }
    float animate_value(WidgetId id, float target, float duration) {
        return animations_.animate_value(id, target, duration);
    }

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

}  // namespace zelv

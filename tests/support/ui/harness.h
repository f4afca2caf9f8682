#pragma once
// A headless window for GUI tests and benchmarks: a Dear ImGui context with the real font
// atlas and no renderer, one page window like the application's, frames driven by hand on a
// fake clock, and input injected through ImGui's IO. Widgets are found and pressed through
// the accessibility record.
#include <functional>
#include <string>
#include <string_view>

#include "support/ui/rasterise.h"
#include "ui/palette.h"
#include "ui/ui.h"

namespace zelv::testing {

class UiHarness {
public:
    using Scene = std::function<void(Ui&, const Palette&)>;

    explicit UiHarness(ImVec2 display = ImVec2(480, 640));
    ~UiHarness();
    UiHarness(const UiHarness&) = delete;
    UiHarness& operator=(const UiHarness&) = delete;

    // What every frame draws inside the page.
    void show(Scene scene) { scene_ = std::move(scene); }
    void set_palette(const Palette& palette);
    void set_animate(bool animate) { animate_ = animate; }
    // Records every shape the next frames draw (cleared at each frame).
    void record_shapes(bool on);

    // One frame; the clock then moves on by one frame period.
    void frame();
    void frames(int n);
    // Time passes with no frame.
    void advance(double seconds) { now_ += seconds; }
    double now() const { return now_; }

    // Pointer. Each runs frames.
    void move_to(ImVec2 pos);
    void click_at(ImVec2 pos);
    bool hover(std::string_view name);  // false when no widget has that name
    bool click(std::string_view name);
    // Presses the widget as assistive technology does (Ui::press_next_frame), in one frame.
    bool invoke(std::string_view name);

    // Keyboard. Each runs frames.
    void press(ImGuiKey key, bool shift = false, bool ctrl = false);
    void tab(bool shift = false) { press(ImGuiKey_Tab, shift); }
    // Tabs until the widget of that name has keyboard focus; false when it never gets it.
    bool tab_to(std::string_view name);
    // Through ImGui's input queue, one character a frame; a blank also presses Space, as a
    // keyboard does.
    void type(std::string_view utf8);
    // Puts the text on the clipboard and presses Ctrl+V.
    void paste(std::string_view utf8);
    void enter() { press(ImGuiKey_Enter); }
    std::string& clipboard() { return clipboard_; }

    // The last frame.
    Ui& ui() { return ui_; }
    const AccessRecord& access() const { return ui_.access(); }
    const AccessNode* node(std::string_view name) const { return ui_.access().find(name); }
    const AccessNode* focused_node() const;
    const ShapeLog& shapes() const { return shapes_; }
    const ImDrawData& draw_data() const;
    Image snapshot() const;

private:
    ImGuiIO& io();

    ImGuiContext* context_;
    Ui ui_;
    Scene scene_;
    Palette palette_ = LIGHT_PALETTE;
    bool animate_ = true;
    double now_ = 100;  // seconds; any steady origin
    double last_frame_ = 100 - 1.0 / 60;
    ImVec2 display_;
    ShapeLog shapes_;
    std::string clipboard_;
};

// The shapes that one drawing call adds, painted in a headless frame of its own.
ShapeLog shapes_drawn(const std::function<void(Painter&, const Palette&)>& draw, const Palette& palette = LIGHT_PALETTE);

// One frame period of the harness clock.
inline constexpr double FRAME_SECONDS = 1.0 / 60;

}  // namespace zelv::testing

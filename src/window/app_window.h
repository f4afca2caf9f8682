#pragma once
// The window program's frame update over its App: what a window runner drives. It owns the
// App, the fonts and the Ui; the runner calls `build_fonts` before the first frame and on every
// change of display scale, and `frame` once a frame between ImGui::NewFrame and ImGui::Render.
#include <memory>

#include "app/app.h"
#include "platform/window/runner.h"
#include "ui/font_set.h"
#include "ui/ui.h"

namespace zelv {

// The scroll area's margin around every screen, in points.
inline constexpr float PAGE_MARGIN = 20;

class AppWindow final : public platform::WindowClient {
public:
    // Takes the App as the start hands it to the window run; never null.
    explicit AppWindow(std::unique_ptr<App> app);
    // Releases the App first, and in it the backend before anything else.
    ~AppWindow();
    AppWindow(const AppWindow&) = delete;
    AppWindow& operator=(const AppWindow&) = delete;

    // Fills the current ImGui context's font atlas anew at the scale; the runner then builds
    // it and uploads its texture.
    void build_fonts(float display_scale) override;

    // Screen readers' requests, inbox, backend, palette, the page with the current screen, the
    // accessible tree and the next-frame request.
    void frame(platform::WindowHost& host) override;

    App& app() { return *app_; }
    const App& app() const { return *app_; }
    Ui& ui() { return ui_; }

private:
    void take_access_requests(platform::WindowHost& host);
    void apply_palette(const Palette& palette, platform::WindowHost& host);
    void draw_page(const Palette& palette, platform::WindowHost& host);

    FontSet fonts_;
    Ui ui_;
    // Taken from `animate` on the first frame, as the toolkit's style is set once.
    bool animate_style_ = true;
    std::unique_ptr<App> app_;
};

}  // namespace zelv

#pragma once
// What a window runner does around the frame update, without a window: an ImGui context with
// its own font atlas, frames on a clock the test moves, input through ImGui's IO, and a host
// that records every request.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "platform/window_host.h"
#include "support/fake_clock.h"
#include "support/scripted_backend.h"
#include "support/ui/rasterise.h"
#include "ui/toolkit_setup.h"
#include "window/app_window.h"

namespace zelv::testing {

class FakeHost final : public platform::WindowHost {
public:
    void close() override { requests.push_back("close"); }
    void restore() override { requests.push_back("restore"); }
    void show() override { requests.push_back("show"); }
    void focus() override { requests.push_back("focus"); }
    void next_frame_after(Millis delay) override { delays.push_back(delay); }
    platform::SystemTheme system_theme() const override { return theme; }
    double input_time() const override { return time; }
    void set_dark_title_bar(bool dark) override { title_bars.push_back(dark); }
    void publish_access(platform::AccessTree tree) override {
        published = std::move(tree);
        ++publications;
    }
    std::vector<platform::AccessRequest> take_access_requests() override { return std::exchange(access_requests, {}); }

    platform::SystemTheme theme = platform::SystemTheme::none;
    double time = 100;
    std::vector<std::string> requests;  // window requests in order
    std::vector<Millis> delays;         // one per frame
    std::vector<bool> title_bars;
    platform::AccessTree published;  // the last frame's
    int publications = 0;
    std::vector<platform::AccessRequest> access_requests;  // for the next frame to take
};

struct WindowRig {
    FakeClock clock;
    BackendScript script;
    FakeHost host;
    ImGuiContext* context;
    std::unique_ptr<AppWindow> window;
    ImVec2 display;

    explicit WindowRig(ImVec2 display_size = ImVec2(480, 640))
        : context(ImGui::CreateContext()), display(display_size) {
        ImGuiIO& io = ImGui::GetIO();
        prepare_io(io);
        for (int k = 0; k < ImGuiKey_COUNT; ++k) io.KeyMap[k] = k;
        io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
        auto app = std::make_unique<App>(std::make_unique<ScriptedBackend>(script), clock);
        app->reach = ServiceReach::ready;
        window = std::make_unique<AppWindow>(std::move(app));
        window->build_fonts(1);
        build_atlas();
    }
    ~WindowRig() {
        window.reset();
        ImGui::DestroyContext(context);
    }
    WindowRig(const WindowRig&) = delete;
    WindowRig& operator=(const WindowRig&) = delete;

    App& app() { return window->app(); }

    // What the runner does after build_fonts: bake the atlas and take its texture.
    Texture build_atlas() {
        Texture t;
        unsigned char* pixels = nullptr;
        ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &t.width, &t.height);
        t.rgba = pixels;
        return t;
    }

    void frame() {
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = display;
        io.DeltaTime = 1.0f / 60;
        ImGui::NewFrame();
        window->frame(host);
        ImGui::Render();
        host.time += 1.0 / 60;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    const AccessNode* node(std::string_view name) const { return window->ui().access().find(name); }
    // Moves the pointer onto the widget, presses and releases; false when nothing has that name.
    bool click(std::string_view name) {
        const AccessNode* n = node(name);
        if (!n) return false;
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = n->rect.centre();
        frame();
        io.MouseDown[0] = true;
        frame();
        io.MouseDown[0] = false;
        frame();
        return true;
    }
    void press(ImGuiKey key, bool shift = false) {
        ImGuiIO& io = ImGui::GetIO();
        io.KeyShift = shift;
        io.KeysDown[key] = true;
        frame();
        io.KeysDown[key] = false;
        io.KeyShift = false;
        frame();
    }
    Image snapshot() { return rasterise(*ImGui::GetDrawData(), build_atlas()); }
};

}  // namespace zelv::testing

#pragma once
// An App on a scripted backend, drawn by draw_screen in the headless harness.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "support/fake_clock.h"
#include "support/scripted_backend.h"
#include "support/ui/harness.h"
#include "ui/screens/screen.h"

namespace zelv::testing {

// Counts close requests and records the links opened.
class WindowRecorder final : public WindowRequests {
public:
    void close_window() override { ++closes; }
    void open(std::string_view url) override { opened.emplace_back(url); }
    int closes = 0;
    std::vector<std::string> opened;
};

struct ScreenRig {
    FakeClock clock;
    BackendScript script;
    App app{std::make_unique<ScriptedBackend>(script), clock};
    WindowRecorder window;
    UiHarness h;

    explicit ScreenRig(const Palette& palette = LIGHT_PALETTE, ImVec2 display = ImVec2(480, 760)) : h(display) {
        app.reach = ServiceReach::ready;
        h.set_palette(palette);
        h.show([this](Ui& ui, const Palette& p) { draw_screen(app, p, ui, window); });
    }

    // Takes what the script holds, as the frame update does before drawing.
    void poll() { app.poll_backend(); }
    bool shows(std::string_view name) const { return h.node(name) != nullptr; }
};

inline Link link(const char* name, bool up) {
    Link l;
    l.name = name;
    l.up = up;
    return l;
}

inline std::string shade(const Palette& palette) { return palette.is_dark ? "dark" : "light"; }

}  // namespace zelv::testing

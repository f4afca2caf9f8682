#pragma once
// The setup screen or its form on a headless page over an App with a scripted backend.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "support/fake_clock.h"
#include "support/stub_backend.h"
#include "support/ui/gallery.h"
#include "support/ui/harness.h"
#include "ui/kit.h"
#include "ui/screens/pairing_form.h"
#include "ui/screens/setup_screen.h"

namespace zelv::testing {

// Records what the screens ask of the service.
class RecordingBackend final : public StubBackend {
public:
    std::vector<ServiceCommand> sent;
    int installs = 0;
    std::vector<std::string> local_vpns;

    void send(ServiceCommand command) override { sent.push_back(std::move(command)); }
    void install() override { ++installs; }
    std::vector<std::string> other_vpns() override { return local_vpns; }
};

// The page is as wide as the window (440 points) and tall enough for the whole screen.
inline const ImVec2 SETUP_PAGE{440, 1000};

struct SetupPage {
    FakeClock clock;
    RecordingBackend* backend;  // owned by the App
    App app;
    RecordingOpener opener;
    UiHarness h{SETUP_PAGE};

    SetupPage() : SetupPage(std::make_unique<RecordingBackend>()) {}

    // The whole screen, drawn every frame.
    void show_screen() {
        h.show([this](Ui& ui, const Palette& p) { draw_setup_screen(app, p, ui, opener); });
    }

    // The form alone; `submits` counts the frames in which it asked for a submission.
    void show_form(const bool& busy, int& submits) {
        h.show([this, &busy, &submits](Ui& ui, const Palette& p) {
            bool submit_requested = false;
            draw_pairing_form(submit_requested, app, p, problem_field_for(app.problem), busy, ui);
            submits += submit_requested;
        });
    }

    const AccessNode* node(std::string_view name) const { return h.node(name); }

private:
    explicit SetupPage(std::unique_ptr<RecordingBackend> owned) : backend(owned.get()), app(std::move(owned), clock) {}
};

// The shapes drawn with exactly that rectangle.
inline const Shape* shape_at(const ShapeLog& log, ShapeKind kind, Rect rect) {
    for (const Shape& s : log) {
        if (s.kind == kind && s.rect == rect) return &s;
    }
    return nullptr;
}

// A field's frame stroke: the rectangle stroke drawn inside its rectangle.
inline const Shape* field_stroke(const ShapeLog& log, Rect frame) {
    const Shape* found = nullptr;
    for (const Shape& s : log) {
        if (s.kind == ShapeKind::rect_stroke && s.rect == frame && s.align == StrokeAlign::inside) found = &s;
    }
    return found;
}

inline const Shape* text_shape(const ShapeLog& log, std::string_view text) {
    for (const Shape& s : log) {
        if (s.kind == ShapeKind::text && s.text == text) return &s;
    }
    return nullptr;
}

}  // namespace zelv::testing

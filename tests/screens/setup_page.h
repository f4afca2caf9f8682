#pragma once
// The setup screen or its form on a headless page over an App with a scripted backend.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "screens/shape_lookup.h"
#include "support/fake_clock.h"
#include "support/recording_backend.h"
#include "support/ui/gallery.h"
#include "support/ui/harness.h"
#include "ui/kit.h"
#include "ui/screens/pairing_form.h"
#include "ui/screens/setup_screen.h"

namespace zelv::testing {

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

}  // namespace zelv::testing

#pragma once
// What the screen tests share: an App around a backend that records what the screens send,
// links, and lookups in the record.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "screens/shape_lookup.h"
#include "support/fake_clock.h"
#include "support/recording_backend.h"
#include "support/ui/harness.h"
#include "ui/painter.h"

namespace zelv::testing {

// An App on a recording backend, reachable as `backend`.
struct ScreenApp {
    FakeClock clock;
    RecordingBackend* backend;
    App app;
    ScreenApp() : ScreenApp(std::make_unique<RecordingBackend>()) {}
    ScreenApp(const ScreenApp&) = delete;  // the App keeps the clock's address
    ScreenApp& operator=(const ScreenApp&) = delete;

private:
    explicit ScreenApp(std::unique_ptr<RecordingBackend> b) : backend(b.get()), app(std::move(b), clock) {
        app.hints_seen = true;
        app.reach = ServiceReach::ready;
    }
};

inline Link make_link(std::string name, LinkKind kind, Tier tier, bool has_route, bool up) {
    Link link;
    link.name = std::move(name);
    link.kind = kind;
    link.tier = tier;
    link.has_route = has_route;
    link.up = up;
    return link;
}

// Every node of that name in the last frame, in drawing order.
inline std::vector<const AccessNode*> nodes_named(const UiHarness& h, std::string_view name) {
    std::vector<const AccessNode*> found;
    for (const AccessNode& n : h.access().nodes()) {
        if (n.name == name) found.push_back(&n);
    }
    return found;
}

inline std::vector<std::string> focus_order(const UiHarness& h) {
    std::vector<std::string> names;
    for (const AccessNode& n : h.access().nodes()) {
        if (n.focusable) names.push_back(n.name);
    }
    return names;
}

}  // namespace zelv::testing

#pragma once
// What the screen tests share: a backend that records what the screens send, an App around
// it, and lookups in the shapes a frame drew.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "support/fake_clock.h"
#include "support/stub_backend.h"
#include "support/ui/harness.h"
#include "ui/painter.h"

namespace zelv::testing {

class RecordingBackend final : public StubBackend {
public:
    void send(ServiceCommand command) override { sent.push_back(std::move(command)); }
    std::vector<std::string> other_vpns() override { return watch_names; }

    std::vector<ServiceCommand> sent;
    std::vector<std::string> watch_names;  // what the program's own VPN watch found
};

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

inline bool drew_text(const ShapeLog& log, std::string_view text) {
    return std::any_of(log.begin(), log.end(), [&](const Shape& s) { return s.kind == ShapeKind::text && s.text == text; });
}

inline const Shape* text_shape(const ShapeLog& log, std::string_view text) {
    const auto it =
        std::find_if(log.begin(), log.end(), [&](const Shape& s) { return s.kind == ShapeKind::text && s.text == text; });
    return it == log.end() ? nullptr : &*it;
}

template <class Pred>
std::vector<const Shape*> shapes_where(const ShapeLog& log, Pred pred) {
    std::vector<const Shape*> found;
    for (const Shape& s : log) {
        if (pred(s)) found.push_back(&s);
    }
    return found;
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

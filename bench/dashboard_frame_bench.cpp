// One headless frame of the dashboard with 8 connection cards, each with a full history:
// the busiest screen the window draws every frame; and what the frame adds for screen readers,
// its accessible tree handed to the bridge they read.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/app.h"
#include "platform/access_bridge.h"
#include "support/fake_clock.h"
#include "support/stub_backend.h"
#include "support/ui/harness.h"
#include "ui/kit.h"
#include "ui/screens/dashboard.h"
#include "ui/screens/link_card.h"
#include "window/access_tree.h"

namespace {

using namespace zelv;

constexpr int LINKS = 8;

void fill(App& app) {
    app.status.state = ConnState::connected;
    app.status.uptime_s = 4000;
    app.status.down_bps = 380e6;
    app.status.up_bps = 60e6;
    for (int i = 0; i < LINKS; ++i) {
        Link link;
        link.name = "en" + std::to_string(i);
        link.label = "Connection " + std::to_string(i);
        link.kind = static_cast<LinkKind>(i % 4);
        link.tier = static_cast<Tier>(i % 3);
        link.has_route = true;
        link.up = i % 4 != 3;
        link.down_bps = 40e6 + 5e6 * i;
        link.rtt_ms = 12.4 + i;
        app.status.links.push_back(link);
    }
    for (std::size_t k = 0; k < HISTORY_LEN; ++k) {
        const double wave = 0.5 + 0.4 * std::sin(static_cast<double>(k) / 7);
        app.total_history.push(380e6 * wave);
        for (const Link& link : app.status.links) {
            LinkHistory& history = app.link_history[link.name];
            history.down_history.push(link.down_bps * wave);
            history.rtt_history.push(link.rtt_ms * (1.5 - wave));
        }
    }
}

// The dashboard and its cards on a headless page, a segment hovered with its tooltip showing.
struct DashboardPage {
    testing::FakeClock clock;
    App app{std::make_unique<testing::StubBackend>(), clock};
    testing::UiHarness h{ImVec2(440, 2000)};

    DashboardPage() {
        fill(app);
        h.show([this](Ui& ui, const Palette& p) {
            ui.begin_framed(FrameStyle{16, 16, p.card, 1, p.border});
            draw_dashboard(app, p, ui, true);
            ui.end_framed();
            for (std::size_t i = 0; i < app.status.links.size(); ++i) {
                ui.space(12);
                draw_link_card(app, p, ui, app.status.links[i], twins_before(app.status.links, i));
            }
        });
        h.frame();
        h.hover("Extra");
        h.frames(30);
    }
};

void BM_DashboardFrameWithEightCards(benchmark::State& state) {
    DashboardPage page;
    for (auto _ : state) page.h.frame();
}
BENCHMARK(BM_DashboardFrameWithEightCards)->Unit(benchmark::kMicrosecond);

void BM_DashboardAccessTreePublished(benchmark::State& state) {
    DashboardPage page;
    platform::AccessBridge bridge;
    for (auto _ : state) benchmark::DoNotOptimize(bridge.publish(access_tree(page.h.access(), 1.5f)));
    state.counters["elements"] = static_cast<double>(bridge.size());
}
BENCHMARK(BM_DashboardAccessTreePublished)->Unit(benchmark::kMicrosecond);

}  // namespace

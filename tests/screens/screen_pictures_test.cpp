// Pictures of the dashboard in its states, a connection card in every state and the whole
// main view, light and dark, for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/demo_start.h"
#include "screen_fixture.h"
#include "ui/kit.h"
#include "ui/picture.h"
#include "ui/screens/dashboard.h"
#include "ui/screens/link_card.h"
#include "ui/screens/main_view.h"

namespace zelv {
namespace {

using testing::make_link;
using testing::ScreenApp;
using testing::UiHarness;

// Draws dashboards, connection cards and the whole main view in headless harnesses and saves a
// picture of each. States come either from the demo, polled once when it is built, or from a plain
// ScreenApp whose status is filled in by hand. The checks cover only that a picture was saved; how
// it looks is left to the person viewing it. Light and dark start from fresh Apps, and the
// palette's name ends the picture's name, so the two do not overwrite each other.
constexpr float WINDOW_WIDTH = 440;  // the window's inner width

std::string shade(const Palette& p) { return p.is_dark ? "dark" : "light"; }

// The demo as the window starts it, with a minute of history taken.
struct DemoApp {
    // Declared before the App because members are built in order and destroyed in reverse: the
    // demo backend and the App both take this clock, and it must outlive them.
    testing::FakeClock clock;
    App app;
    explicit DemoApp(const DemoSwitches& switches = {}) : app(make_window_demo(clock, switches), clock) {
        app.hints_seen = true;
        // Brings the demo's status into the App. Without it the links that the card test copies
        // from would not be there yet.
        app.poll_backend();
    }
};

void dashboard_picture(App& app, const Palette& palette, float height, const std::string& name) {
    UiHarness h(ImVec2(WINDOW_WIDTH, height));
    h.set_palette(palette);
    h.show([&app](Ui& ui, const Palette& p) {
        ui.begin_framed(FrameStyle{16, 16, p.card, 1, p.border});
        // The last argument is true only for the connected state, so the connecting, disconnected
        // and paused pictures get false.
        draw_dashboard(app, p, ui, app.status.state == ConnState::connected);
        ui.end_framed();
    });
    h.frame();
    EXPECT_TRUE(testing::save_picture(h, name + "-" + shade(palette)));
}

TEST(ScreenPictures, DashboardInItsStates) {
    for (const Palette& palette : {LIGHT_PALETTE, DARK_PALETTE}) {
        DemoApp connected;
        dashboard_picture(connected.app, palette, 320, "dashboard-connected");

        ScreenApp connecting;
        connecting.app.status.state = ConnState::connecting;
        dashboard_picture(connecting.app, palette, 320, "dashboard-connecting");

        ScreenApp disconnected;
        dashboard_picture(disconnected.app, palette, 320, "dashboard-disconnected");

        // Combines a retry countdown, another VPN and a problem in one picture, which is why it is
        // given a height of 500 instead of 320.
        ScreenApp paused;
        paused.app.status.state = ConnState::paused;
        paused.app.status.retry_in_s = 95;
        paused.app.status.vpns = {"NordVPN"};
        paused.app.problem = Problem{"failed", "Zelvane could not finish that.",
                                     "Try again. If it keeps happening, restart this computer.", ""};
        dashboard_picture(paused.app, palette, 500, "dashboard-paused");
    }
}

TEST(ScreenPictures, AConnectionCardInEveryState) {
    for (const Palette& palette : {LIGHT_PALETTE, DARK_PALETTE}) {
        DemoApp demo;
        App& app = demo.app;
        // A copy, so the cards below can be varied without touching the App's own status.
        Link active = app.status.links[0];  // the demo's cable, up, with its history
        Link off = make_link("en6", LinkKind::ethernet, Tier::off, true, false);
        off.label = "Thunderbolt Ethernet";
        Link no_route = make_link("en0", LinkKind::wifi, Tier::backup, false, false);
        Link standing_by = make_link("en7", LinkKind::cellular, Tier::backup, true, false);
        standing_by.label = "iPhone USB";
        Link ready = make_link("usb1", LinkKind::unknown, Tier::secondary, true, false);
        // Starts from the active link to keep its live numbers. Both the label and the name are
        // made too long, since each has to be cut.
        Link long_names = active;  // cut short of the numbers
        long_names.label = "Intel(R) Ethernet Connection I219-LM of the docking station";
        long_names.name = "Local Area Connection* 12 of the docking station in the hall";
        const std::vector<Link> links{active, off, no_route, standing_by, ready, long_names};
        UiHarness h(ImVec2(WINDOW_WIDTH, 900));
        h.set_palette(palette);
        h.show([&](Ui& ui, const Palette& p) {
            for (std::size_t i = 0; i < links.size(); ++i) {
                // Space goes between cards and not above the first, so six cards have five gaps,
                // 60 in all.
                if (i > 0) ui.space(12);
                draw_link_card(app, p, ui, links[i]);
            }
        });
        h.frame();
        EXPECT_TRUE(testing::save_picture(h, "link-cards-" + shade(palette)));
    }
}

// The whole page, taller than the window: measured in one frame, then drawn at its height.
void main_view_picture(App& app, const Palette& palette, const std::string& name) {
    const auto scene = [&app](Ui& ui, const Palette& p) { draw_main_view(app, p, ui); };
    float bottom = 0;
    {
        // Tall enough for the page to be laid out in full. The palette is not set because only the
        // rectangles are read, and the block ends this harness before the next one is made.
        UiHarness measure(ImVec2(WINDOW_WIDTH, 4000));
        measure.show(scene);
        measure.frame();
        for (const AccessNode& n : measure.access().nodes()) bottom = std::max(bottom, n.rect.max.y);
    }
    // Rounded up so that the last row is not cut, plus 20 below it: a bottom of 812.3 gives a
    // height of 833.
    UiHarness h(ImVec2(WINDOW_WIDTH, std::ceil(bottom) + 20));
    h.set_palette(palette);
    h.show(scene);
    h.frame();
    EXPECT_TRUE(testing::save_picture(h, name + "-" + shade(palette)));
}

TEST(ScreenPictures, TheMainView) {
    for (const Palette& palette : {LIGHT_PALETTE, DARK_PALETTE}) {
        DemoApp demo;
        main_view_picture(demo.app, palette, "main-view");
        // Changed after the first picture, so the same demo is drawn first without the tips and
        // then with them. The height is measured anew on each call.
        demo.app.hints_seen = false;
        main_view_picture(demo.app, palette, "main-view-tips");

        DemoApp empty(DemoSwitches{.vpn = true});
        // The status is edited after the constructor's poll, and main_view_picture does not poll
        // again, so these values are the ones drawn. Another poll in between could bring the
        // demo's links back.
        empty.app.status.links.clear();
        empty.app.status.state = ConnState::disconnected;
        empty.app.status.site = std::string(DEMO_SITE);
        main_view_picture(empty.app, palette, "main-view-no-connections");
    }
}

}  // namespace
}  // namespace zelv

// The setup screen over the demo's fresh service, the way a new user pairs: type the server
// and a demo code, press Connect, watch the progress and arrive connected. Pictures of each
// step and of the screen's other forms, light and dark, for a person to look at.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/demo_start.h"
#include "setup_page.h"
#include "ui/picture.h"

namespace zelv {
namespace {

using testing::UiHarness;

// The App over the demo, polled and drawn every frame as the window does; the demo's time
// moves on by a tenth of a second a frame.
struct DemoPage {
    testing::FakeClock clock;
    App app;
    testing::RecordingOpener opener;
    Palette palette;
    UiHarness h{testing::SETUP_PAGE};

    DemoPage(const Palette& shown, DemoSwitches switches) : app(make_window_demo(clock, switches), clock), palette(shown) {
        app.poll_backend();
        h.set_palette(palette);
        h.show([this](Ui& ui, const Palette& p) {
            clock.advance(Millis{100});
            app.poll_backend();
            draw_setup_screen(app, p, ui, opener);
        });
        h.frame();
    }
    bool frames_until(const std::function<bool()>& done) {
        for (int i = 0; i < 100 && !done(); ++i) h.frame();
        return done();
    }
    bool shows(std::string_view name) const { return h.node(name) != nullptr; }
    void picture(std::string_view step) const {
        const std::string name = "setup-" + std::string(step) + (palette.is_dark ? "-dark" : "-light");
        EXPECT_TRUE(testing::save_picture(h, name)) << name;
    }
};

TEST(SetupLoop, FromTheWelcomeToAPairedConnectedService) {
    for (const Palette& palette : {LIGHT_PALETTE, DARK_PALETTE}) {
        DemoPage d(palette, {.welcome = true});
        EXPECT_TRUE(d.shows("Welcome to Zelvane"));
        EXPECT_TRUE(d.shows("Connect")) << "the demo's service is ready";
        d.picture("1-welcome");

        ASSERT_TRUE(d.h.tab_to("Server"));
        d.h.type(DEMO_SERVER);
        ASSERT_TRUE(d.h.tab_to("Pairing code"));
        d.h.type("zelv2222");
        EXPECT_EQ(d.app.code_field, DEMO_CODE_SUCCESS);
        EXPECT_EQ(d.app.server_field, DEMO_SERVER) << "the demo's statuses no longer overwrite it";
        d.picture("2-filled");

        ASSERT_TRUE(d.h.click("Connect"));
        d.h.frame();
        EXPECT_EQ(d.app.step, Step::CheckingCode);
        EXPECT_TRUE(d.shows("Checking your code"));
        EXPECT_TRUE(d.shows("Code checked"));
        EXPECT_FALSE(d.shows("Cancel"));
        EXPECT_FALSE(d.h.node("Pairing code")->enabled);
        d.picture("3-checking");

        ASSERT_TRUE(d.frames_until([&] { return d.app.step == Step::Connecting; }));
        d.h.frame();
        EXPECT_TRUE(d.shows("Connecting"));
        EXPECT_TRUE(d.shows("Cancel"));
        EXPECT_EQ(d.app.code_field, "") << "the code was used";
        d.picture("4-connecting");

        ASSERT_TRUE(d.frames_until([&] { return d.app.step == Step::Idle; }));
        EXPECT_TRUE(d.app.status.has_key);
        EXPECT_EQ(d.app.status.state, ConnState::connected);
        EXPECT_EQ(d.app.status.server, DEMO_SERVER);
        EXPECT_TRUE(d.app.celebrate) << "the celebration screen follows";
        EXPECT_FALSE(d.app.problem);
    }
}

TEST(SetupLoop, ScreenForms) {
    struct Form {
        const char* name;
        DemoSwitches switches;
        std::function<void(DemoPage&)> shape;
        bool polled = true;  // false: the demo's service, always ready, is not asked again
    };
    const Form forms[] = {
        {"invite-no-service", {.no_service = true},
         [](DemoPage& d) { d.app.apply_invite("https://zelvane.com/join#s=demo.zelvane.com%3A7400&c=zelv2222&n=Ana"); }},
        {"wrong-code", {.welcome = true},
         [](DemoPage& d) {
             d.app.server_field = DEMO_SERVER;
             d.app.server_locked = true;
             d.app.code_field = "ABCD-EFGH";
             d.app.submit();
         }},
        {"key-mode", {.vpn = true},
         [](DemoPage& d) {
             d.app.repairing = true;
             d.app.key_mode = true;
             d.app.key_field = "a-fixed-key";
         }},
        {"update", {}, [](DemoPage& d) { d.app.reach = ServiceReach::needs_setup; }, false},
    };
    for (const Palette& palette : {LIGHT_PALETTE, DARK_PALETTE}) {
        for (const Form& f : forms) {
            SCOPED_TRACE(f.name);
            DemoPage d(palette, f.switches);
            f.shape(d);
            if (!f.polled) d.h.show([&d](Ui& ui, const Palette& p) { draw_setup_screen(d.app, p, ui, d.opener); });
            ASSERT_TRUE(d.frames_until([&] { return d.app.step == Step::Idle; }));
            d.h.frames(2);
            d.picture(f.name);
        }
    }
}

}  // namespace
}  // namespace zelv

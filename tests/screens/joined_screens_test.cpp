// The celebration after connecting and the wait for the administrator's approval.
#include <gtest/gtest.h>

#include <variant>

#include "screen_rig.h"
#include "ui/screens/celebration_screen.h"

namespace zelv {
namespace {

using testing::ScreenRig;

// The number in the sentence is that of the links that are up, not of those listed: four links
// with three up give 3. Only 1 takes "connection is"; 0 takes the plural like the larger numbers,
// also when the list is empty.
TEST(CelebrationScreen, CountsTheLinksThatAreUp) {
    struct Case {
        std::vector<Link> links;
        const char* sentence;
    };
    const Case cases[] = {
        {{}, "0 connections are working together now. Everything on this computer goes through Zelvane."},
        {{testing::link("en0", false), testing::link("wlan0", false)},
         "0 connections are working together now. Everything on this computer goes through Zelvane."},
        {{testing::link("en0", false), testing::link("wlan0", true)},
         "1 connection is working together now. Everything on this computer goes through Zelvane."},
        {{testing::link("en0", true), testing::link("wlan0", true), testing::link("usb0", true),
          testing::link("wwan0", false)},
         "3 connections are working together now. Everything on this computer goes through Zelvane."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        ScreenRig rig;
        rig.app.celebrate = true;
        rig.app.status.links = c.links;
        rig.h.frame();
        EXPECT_TRUE(rig.shows("You are connected"));
        EXPECT_TRUE(rig.shows(c.sentence));
    }
    // The first 19 characters are exactly "12 connections are ", enough to check a number of two
    // digits and its plural.
    EXPECT_EQ(celebration_sentence(12).substr(0, 19), "12 connections are ");
}

TEST(CelebrationScreen, TheComputerRowOnlyWithASiteAndTheButtonMovesOn) {
    for (const Palette& palette : {LIGHT_PALETTE, DARK_PALETTE}) {
        SCOPED_TRACE(testing::shade(palette));
        ScreenRig rig(palette);
        rig.app.celebrate = true;
        rig.app.status.has_key = true;
        rig.h.frame();
        EXPECT_TRUE(rig.shows("Server: ")) << "the server row always, also empty";
        // rfind with position 0 matches only at the start of a name. The search goes over the
        // whole tree because a row with an empty or unexpected site would have a name that an
        // exact lookup misses.
        for (const AccessNode& n : rig.h.access().nodes()) EXPECT_NE(n.name.rfind("This computer", 0), 0u) << n.name;

        rig.app.status.server = "svc.example:7400";
        rig.app.status.site = "kitchen-laptop";
        rig.h.frame();
        EXPECT_TRUE(rig.shows("Server: svc.example:7400"));
        EXPECT_TRUE(rig.shows("This computer: kitchen-laptop"));

        ASSERT_TRUE(rig.h.click("See my connections"));
        // The button only clears the flag. The screen is chosen from the App's state, so that
        // alone brings up the main view.
        EXPECT_FALSE(rig.app.celebrate);
        rig.h.frame();
        EXPECT_EQ(choose_screen(rig.app), Screen::main_view);
    }
}

// The administrator needs one name to recognise the computer by. The site is that name as soon as
// it is known; until then the server's address stands in. Both are set in the second half, and
// only the site may show.
TEST(WaitingScreen, NamesTheComputerOrElseTheServer) {
    ScreenRig rig;
    rig.app.status.waiting = true;
    rig.app.status.server = "svc.example:7400";
    rig.h.frame();
    EXPECT_TRUE(rig.shows("Waiting for approval"));
    EXPECT_TRUE(
        rig.shows("Your code worked. The server's admin has to accept this computer, and Zelvane connects "
                  "by itself as soon as they do."));
    EXPECT_TRUE(rig.shows("Your internet works as normal until then."));
    EXPECT_TRUE(rig.shows("Tell them this name: svc.example:7400"));

    rig.app.status.site = "kitchen-laptop";
    rig.h.frame();
    EXPECT_TRUE(rig.shows("Tell them this name: kitchen-laptop"));
    EXPECT_FALSE(rig.shows("Tell them this name: svc.example:7400"));
}

// Cancel has no command of its own: it sends one Disconnect, as the dashboard's button does while
// connecting. It also has to clear what the App itself still keeps from joining.
TEST(WaitingScreen, CancelSendsDisconnect) {
    for (const Palette& palette : {LIGHT_PALETTE, DARK_PALETTE}) {
        SCOPED_TRACE(testing::shade(palette));
        ScreenRig rig(palette);
        rig.app.status.waiting = true;
        rig.app.step = Step::Idle;  // as a rule already, once the service waits
        // Set before the click so that the last check proves that Cancel clears it. The step is
        // Idle from the start, so its check only shows that Cancel does not move it.
        rig.app.resubmit_after_install = true;
        rig.h.frame();
        ASSERT_TRUE(rig.h.click("Cancel"));
        ASSERT_EQ(rig.script.sent.size(), 1u);
        EXPECT_TRUE(std::holds_alternative<command::Disconnect>(rig.script.sent[0]));
        EXPECT_EQ(rig.app.step, Step::Idle);
        EXPECT_FALSE(rig.app.resubmit_after_install);
    }
}

}  // namespace
}  // namespace zelv

// The setup screen through the headless harness: its title, cards and main button by the
// state of the setup flow, the submission, the progress row, Cancel, the switch, "Not now"
// and the legal links.
#include <gtest/gtest.h>

#include <string>

#include "setup_page.h"
#include "ui/print.h"
#include "ui/screens/web_site.h"

namespace zelv {
namespace {

using testing::SetupPage;

constexpr std::string_view VALID_SERVER = "vpn.example.net:7400";
// The form in which the backend receives the code. Typing "k7qd3mwa" must send this same text,
// with upper case letters and the hyphen put in.
constexpr std::string_view VALID_CODE = "K7QD-3MWA";

// A setup page made ready for a first frame. The constructor sets the palette and turns on shape
// recording before it shows the screen, because the colour and position checks read h.shapes().
// Tests then change `app` directly and call h.frame() to have the screen drawn from the new state.
struct ScreenPage : SetupPage {
    explicit ScreenPage(const Palette& palette = LIGHT_PALETTE) {
        app.reach = ServiceReach::ready;  // as the stub backend reports
        h.set_palette(palette);
        h.record_shapes(true);
        show_screen();
    }
    // Searches the access nodes by exact name, so a change made directly on `app` is seen after
    // the next h.frame().
    bool shows(std::string_view name) const { return node(name) != nullptr; }
    // Sets the three inputs that, with the step and the problem, choose the title, the cards and
    // the button. It draws nothing itself.
    void set(ServiceReach reach, bool has_key, bool invite_loaded) {
        app.reach = reach;
        app.status.has_key = has_key;
        app.invite_loaded = invite_loaded;
    }
};

// Both palettes, so that a colour fixed in the drawing code instead of taken from the palette
// fails in one of them.
const Palette PALETTES[] = {LIGHT_PALETTE, DARK_PALETTE};

// Checks each row twice under each palette: first the words and style that main_button() derives
// from the state, then the button the frame really drew. The two must agree, since other tests
// find the button by the words main_button() returns.
TEST(SetupScreen, MainButtonFollowsTheFlow) {
    struct Case {
        Step step;
        ServiceReach reach;
        bool has_key;
        bool invite_loaded;
        bool form_valid;
        const char* text;
        ButtonStyle style;
    };
    using enum Step;
    const ServiceReach ready = ServiceReach::ready, setup = ServiceReach::needs_setup, no_access = ServiceReach::no_access,
                       looking = ServiceReach::looking;
    // While idle, a ready service gives "Connect" even for an incomplete form. If the service is
    // not ready, a key without an invite gives "Update Zelvane" whatever the form holds. Otherwise
    // the form decides: complete gives "Connect", incomplete gives "Set up Zelvane". An invite
    // outranks the key, so needs_setup with key, invite and a valid form reads "Connect". In the
    // other steps the button is busy and names the step, and Installing and AwaitService share
    // their words.
    const Case cases[] = {
        {Idle, ready, false, false, false, "Connect", ButtonStyle::Primary},  // the submission shows what is missing
        {Idle, ready, true, true, true, "Connect", ButtonStyle::Primary},
        {Idle, setup, true, false, true, "Update Zelvane", ButtonStyle::Primary},
        {Idle, no_access, true, false, false, "Update Zelvane", ButtonStyle::Primary},
        {Idle, setup, false, false, true, "Connect", ButtonStyle::Primary},
        {Idle, setup, true, true, true, "Connect", ButtonStyle::Primary},
        {Idle, looking, false, false, false, "Set up Zelvane", ButtonStyle::Primary},
        {Idle, no_access, true, true, false, "Set up Zelvane", ButtonStyle::Primary},
        {Installing, setup, false, false, true, "Setting up Zelvane", ButtonStyle::Busy},
        {AwaitService, setup, false, false, false, "Setting up Zelvane", ButtonStyle::Busy},
        {CheckingCode, ready, false, false, true, "Checking your code", ButtonStyle::Busy},
        {Connecting, ready, true, false, true, "Connecting", ButtonStyle::Busy},
    };
    for (const Palette& palette : PALETTES) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.text << " step " << int(c.step) << " reach " << int(c.reach)
                                              << " key " << c.has_key << " invite " << c.invite_loaded);
            ScreenPage s(palette);
            s.app.step = c.step;
            s.set(c.reach, c.has_key, c.invite_loaded);
            s.app.server_field = c.form_valid ? VALID_SERVER : "";
            // The code is valid in every row, so the server field alone decides whether the form
            // is complete.
            s.app.code_field = VALID_CODE;
            EXPECT_EQ(main_button(s.app), (MainButton{c.text, c.style}));
            s.h.frame();
            const AccessNode* button = s.node(c.text);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->role, Role::button);
            EXPECT_EQ(button->clickable, c.style == ButtonStyle::Primary);
            // The fill is found by an exact match with the access node's rectangle, so this also
            // proves that the area reported as the button is the area painted.
            const Shape* fill = testing::shape_at(s.h.shapes(), ShapeKind::rect_fill, button->rect);
            ASSERT_NE(fill, nullptr);
            EXPECT_EQ(fill->colour, c.style == ButtonStyle::Busy ? scaled(palette.accent, 0.22f) : palette.accent);
            // Matters for the rows with an empty server field: choosing the words has to test the
            // form without reporting what is wrong with it. A problem set here would appear before
            // the user pressed anything.
            EXPECT_FALSE(s.app.problem) << "wording the button shows no problem";
        }
    }
}

// The order of precedence for the title: an invite wins over a key, a key with a service that is
// not ready means an update, a key with a ready service means pairing again, and with neither key
// nor invite the welcome stands whatever the service's state.
TEST(SetupScreen, TitleAndIntroduction) {
    struct Case {
        bool invite_loaded;
        bool has_key;
        ServiceReach reach;
        const char* title;
    };
    const Case cases[] = {
        {true, true, ServiceReach::needs_setup, "You have been invited"},
        {true, false, ServiceReach::ready, "You have been invited"},
        {false, true, ServiceReach::needs_setup, "One quick update"},
        {false, true, ServiceReach::looking, "One quick update"},
        {false, true, ServiceReach::ready, "Pair with a server"},
        {false, false, ServiceReach::needs_setup, "Welcome to Zelvane"},
        {false, false, ServiceReach::ready, "Welcome to Zelvane"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ScreenPage s;
        s.set(c.reach, c.has_key, c.invite_loaded);
        s.app.server_field = VALID_SERVER;
        EXPECT_EQ(setup_title(s.app), c.title);
        s.h.frame();
        // The lookup compares the whole text, so it finds the title only if it was drawn as one
        // piece with exactly these words.
        const Shape* title = testing::text_shape(s.h.shapes(), c.title);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->font, semi(28));
        EXPECT_EQ(title->colour, LIGHT_PALETTE.text);
        // The introduction does not depend on the case: the same text is expected under every
        // title.
        EXPECT_NE(s.node("Zelvane braids every internet connection on this computer into one faster, steadier link. "
                         "Calls stay steady and downloads stay fast, even when a connection is poor."),
                  nullptr);
    }
}

// An invite already carries the server and the code, and an update needs neither, so both hide the
// form. It comes back when the problem is one the user can mend in a field: "wrong", "no_server"
// and "used" do that, while "bad_link" and "not_started" leave it hidden.
TEST(SetupScreen, FormCardUnlessTheInviteOrTheUpdateTakesItsPlace) {
    struct Case {
        const char* why;
        bool invite_loaded;
        bool has_key;
        ServiceReach reach;
        const char* problem;
        bool form;
    };
    const Case cases[] = {
        {"welcome", false, false, ServiceReach::needs_setup, "", true},
        {"pair again", false, true, ServiceReach::ready, "", true},
        {"invite", true, false, ServiceReach::ready, "", false},
        {"invite, wrong code", true, false, ServiceReach::ready, "wrong", true},
        {"invite, server not found", true, false, ServiceReach::ready, "no_server", true},
        {"invite, a bad link", true, false, ServiceReach::ready, "bad_link", false},
        {"update", false, true, ServiceReach::needs_setup, "", false},
        {"update, a used code", false, true, ServiceReach::needs_setup, "used", true},
        {"update, not started", false, true, ServiceReach::needs_setup, "not_started", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ScreenPage s;
        s.set(c.reach, c.has_key, c.invite_loaded);
        // An empty slug in the table stands for no problem, so app.problem stays unset for those
        // rows.
        if (*c.problem) s.app.problem = Problem{c.problem, "What went wrong", "What to do", ""};
        s.h.frame();
        EXPECT_EQ(s.shows("Server"), c.form);
        EXPECT_EQ(s.shows("Pairing code"), c.form);
        // The problem card appears with every problem, including those that leave the form hidden.
        // Otherwise the user would see no reason for the failure.
        EXPECT_EQ(s.shows("What went wrong"), *c.problem != 0) << "the problem card";
    }
}

TEST(SetupScreen, InviteServiceAndOtherVpnCards) {
    ScreenPage s;
    // The server is percent-encoded in the link: "%3A" has to come out as the colon in
    // "vpn.example.net:7400" on the card.
    s.app.apply_invite("https://zelvane.com/join#s=vpn.example.net%3A7400&c=k7qd3mwa&n=Ana");
    // no_access chooses the card about letting this account in. The second page below uses
    // needs_setup, which chooses the card about the helper.
    s.app.reach = ServiceReach::no_access;
    // The backend reports this name as another VPN that is on, and the last text in the list below
    // is made from it.
    s.backend->watch_names = {"NordVPN"};
    s.h.frame();
    for (const char* text : {"Your invitation", "vpn.example.net:7400", "For Ana", "Press Connect if you trust who sent it.",
                             "Zelvane needs to let this account in",
                             "Your computer asks for your password once, then remembers.", "NordVPN is on."}) {
        EXPECT_TRUE(s.shows(text)) << text;
    }
    EXPECT_FALSE(s.shows("I have a key instead")) << "no key mode for an invite";

    // The invite card's frame and chain links, the service card's frame in warn.
    const Palette& p = LIGHT_PALETTE;
    // Looks for a card by its background colour and corner radius of 10, then for a stroke of
    // width 1 on the same rectangle. Several fills can share the colour, so a fill without the
    // right outline does not end the search.
    const auto framed = [&](Colour fill, Colour stroke) {
        for (const Shape& f : s.h.shapes()) {
            if (f.kind != ShapeKind::rect_fill || f.colour != fill || f.radius != 10) continue;
            const Shape* outline = testing::field_stroke(s.h.shapes(), f.rect);
            if (outline && outline->colour == stroke && outline->width == 1) return true;
        }
        return false;
    };
    // Card colours are blends with the card background: the invite's fill is 8 parts accent to 92
    // parts card, and its outline 40 to 60. The service card does the same with warn, at 10 to 90
    // and 45 to 55.
    EXPECT_TRUE(framed(mix_colour(p.accent, p.card, 0.08f, 0.92f), mix_colour(p.accent, p.card, 0.4f, 0.6f)));
    EXPECT_TRUE(framed(mix_colour(p.warn, p.card, 0.1f, 0.9f), mix_colour(p.warn, p.card, 0.45f, 0.55f)));
    // The chain icon is two rounded outlines of 13 by 8. Counting them, instead of stopping at the
    // first, catches a missing link as well as an extra one.
    int links = 0;
    for (const Shape& f : s.h.shapes()) {
        links += f.kind == ShapeKind::rect_stroke && f.width == 1.8f && f.colour == p.accent && f.radius == 4 &&
                 f.rect.width() == 13 && f.rect.height() == 8;
    }
    EXPECT_EQ(links, 2);

    // Without a name, and with a service that only needs installing.
    ScreenPage t;
    // The other kind of invite link, with the server and code in its path and no name.
    t.app.apply_invite("zelv://pair/vpn.example.net:7400/k7qd-3mwa");
    t.app.reach = ServiceReach::needs_setup;
    t.h.frame();
    EXPECT_TRUE(t.shows("Zelvane needs one small helper"));
    EXPECT_TRUE(t.shows("It runs in the background to set up your connection. Your computer asks for your password once."));
    // rfind with position 0 returns 0 only for a name that begins with "For ". Going through all
    // nodes catches a line with an empty or wrong name too, which a lookup of one exact text would
    // miss.
    for (const AccessNode& n : t.h.access().nodes()) EXPECT_NE(n.name.rfind("For ", 0), 0u) << n.name;

    // With a ready service and no invite, neither card has a reason to appear.
    ScreenPage ready;
    ready.h.frame();
    EXPECT_FALSE(ready.shows("Your invitation"));
    EXPECT_FALSE(ready.shows("Zelvane needs one small helper"));
}

// Covers three outcomes of a submission: a complete form with a ready service sends the pairing
// command, a service that needs setup is installed first, and an incomplete form with a ready
// service reports a problem and sends nothing.
TEST(SetupScreen, ButtonOrEnterSubmitsOnlyWhenNotBusy) {
    // Enter in the code field sends the form.
    ScreenPage s;
    // The server is filled in directly, so the code typed below is all that is still missing when
    // Enter is pressed.
    s.app.server_field = VALID_SERVER;
    s.h.frame();
    ASSERT_TRUE(s.h.tab_to("Pairing code"));
    s.h.type("k7qd3mwa");
    s.h.enter();
    ASSERT_EQ(s.backend->sent.size(), 1u);
    // The whole command is compared, so the server must arrive unchanged and the code in its
    // tidied form, although it was typed in lower case without a hyphen.
    EXPECT_EQ(s.backend->sent[0], ServiceCommand(command::Pair{std::string(VALID_SERVER), std::string(VALID_CODE)}));
    EXPECT_EQ(s.app.step, Step::CheckingCode);
    EXPECT_FALSE(s.node("Pairing code")->enabled) << "the form turns busy";

    // The main button installs the service first.
    ScreenPage t;
    t.app.reach = ServiceReach::needs_setup;
    t.h.frame();
    // Both fields are empty here, yet the press starts the installation and is not refused. The
    // same empty form on page `u` is refused, because there the service is ready.
    ASSERT_TRUE(t.h.click("Set up Zelvane"));
    EXPECT_EQ(t.backend->installs, 1);
    EXPECT_EQ(t.app.step, Step::Installing);
    t.h.frame();
    EXPECT_TRUE(t.shows("Setting up Zelvane"));
    EXPECT_FALSE(t.shows("Code checked")) << "no progress row while installing";
    EXPECT_FALSE(t.shows("Cancel"));
    EXPECT_FALSE(t.shows("I have a key instead")) << "nothing under a busy button";
    // Aims at the busy button by name and draws two more frames, so a press that was wrongly
    // accepted would have shown up as a second installation.
    t.h.invoke("Setting up Zelvane");
    t.h.frames(2);
    EXPECT_EQ(t.backend->installs, 1) << "a busy button submits nothing";

    // With the service ready, a form that is not complete shows why.
    ScreenPage u;
    u.h.frame();
    ASSERT_TRUE(u.h.click("Connect"));
    EXPECT_TRUE(u.backend->sent.empty());
    ASSERT_TRUE(u.app.problem);
    // The code is missing too, but one problem is reported at a time and the server comes first.
    EXPECT_EQ(u.app.problem->slug, "bad_server");
    u.h.frame();
    EXPECT_TRUE(u.shows("Enter your server's address first."));
    // The problem also marks its field: the frame of "Server" turns to the palette's bad colour.
    EXPECT_EQ(testing::field_stroke(u.h.shapes(), u.node("Server")->rect)->colour, LIGHT_PALETTE.bad);
}

TEST(SetupScreen, ProgressRowLightsTheCheckedCode) {
    for (const Palette& p : PALETTES) {
        for (const Step step : {Step::CheckingCode, Step::Connecting}) {
            ScreenPage s(p);
            s.app.step = step;
            // The step starts at the present time of the fake clock, so no waiting time has built
            // up when the frame is drawn.
            s.app.step_since = s.clock.now();
            s.h.frame();
            const Rect button = s.node(main_button(s.app).text)->rect;
            struct Item {
                const char* text;
                bool lit;
            };
            // Reaching Connecting means the code was accepted, so the first item lights up then.
            // The other two stay faint in both steps.
            const Item items[] = {{"Code checked", step == Step::Connecting}, {"Server found", false}, {"Connected", false}};
            for (int i = 0; i < 3; ++i) {
                SCOPED_TRACE(items[i].text);
                const Shape* text = testing::text_shape(s.h.shapes(), items[i].text);
                ASSERT_NE(text, nullptr);
                const Colour colour = items[i].lit ? p.accent : p.text_faint;
                EXPECT_EQ(text->colour, colour);
                EXPECT_EQ(text->font, proportional(12));
                // Centred in its third of the row (shifted 6 right for the dot), 12 below the button.
                const float column = button.width() / 3;
                // For a button 300 wide each column is 100, so the middle item (i = 1) is centred
                // 150 from the button's left edge, then moved 6 right. Subtracting half the text's
                // width turns that centre into the left edge compared here.
                EXPECT_NEAR(text->rect.min.x, button.min.x + column * (i + 0.5f) - text->rect.width() / 2 + 6, 1e-3);
                // The row starts 12 below the button, and its middle lies 11 further down. Text
                // and dot share this centre line.
                const float row_centre = button.max.y + 12 + 11;
                EXPECT_NEAR(text->rect.centre().y, row_centre, 1e-3);
                bool dot = false;
                for (const Shape& d : s.h.shapes()) {
                    // Each dot sits 8 to the left of its own text and takes the same colour, so a
                    // lit item with a faint dot fails.
                    dot |= d.kind == ShapeKind::circle_fill && d.radius == 3.5f && d.colour == colour &&
                           d.centre.x == text->rect.min.x - 8 && d.centre.y == row_centre;
                }
                EXPECT_TRUE(dot);
            }
        }
    }
}

// The wait is measured from step_since, which stays put while the fake clock moves to 20,000 ms
// and then 20,001 ms. The comparison must be strict: the note is absent at the first time and
// present at the second.
TEST(SetupScreen, SlowConnectionNoteAfterMoreThanTwentySeconds) {
    constexpr std::string_view SLOW = "This is taking longer than usual. This network may be blocking Zelvane. Zelvane keeps "
                                      "trying, or you can try another connection.";
    ScreenPage s;
    s.app.step = Step::Connecting;
    s.app.step_since = s.clock.now();
    s.h.frame();
    EXPECT_FALSE(s.shows(SLOW));
    s.clock.advance(Millis{20'000});
    s.h.frame();
    EXPECT_FALSE(s.shows(SLOW)) << "exactly 20.000 s is not yet more";
    s.clock.advance(Millis{1});
    s.h.frame();
    EXPECT_TRUE(s.shows(SLOW));
}

TEST(SetupScreen, CancelOnlyWhileConnectingAndItDisconnects) {
    // The four other steps, in none of which Cancel may appear.
    for (const Step step : {Step::Idle, Step::Installing, Step::AwaitService, Step::CheckingCode}) {
        ScreenPage s;
        s.app.step = step;
        s.h.frame();
        EXPECT_FALSE(s.shows("Cancel")) << int(step);
    }
    ScreenPage s;
    s.app.step = Step::Connecting;
    s.app.step_since = s.clock.now();
    // Set by hand so that the check after the click proves that Cancel clears it. Left at its
    // default, the check could pass without Cancel doing anything.
    s.app.resubmit_after_install = true;
    s.h.frame();
    EXPECT_FALSE(s.shows("I have a key instead")) << "the screen ends with Cancel";
    EXPECT_FALSE(s.shows("Read the terms"));
    const AccessNode* cancel = s.node("Cancel");
    ASSERT_NE(cancel, nullptr);
    // 220 is half the page's width of 440.
    EXPECT_NEAR(cancel->rect.centre().x, 220, 0.5) << "centred";
    ASSERT_TRUE(s.h.click("Cancel"));
    EXPECT_EQ(s.app.step, Step::Idle);
    EXPECT_FALSE(s.app.resubmit_after_install);
    // Comparing the whole list proves that Cancel sends one disconnect and nothing else.
    EXPECT_EQ(s.backend->sent, std::vector<ServiceCommand>{command::Disconnect{}});
}

TEST(SetupScreen, KeyOrCodeSwitchFlipsAndClearsTheProblem) {
    ScreenPage s;
    s.app.problem = Problem{"bad_code", "That is not a pairing code", "", ""};
    s.h.frame();
    ASSERT_TRUE(s.h.hover("I have a key instead"));
    // The tooltip is tied to time spent hovering, so time has to pass and another frame be drawn
    // before it can be read.
    s.h.advance(0.5);
    s.h.frame();
    EXPECT_EQ(s.node("I have a key instead")->tooltip, "For servers set up by hand with a fixed key.");
    // Works the switch from the keyboard, since the focus check below means something only if the
    // switch held the focus to begin with.
    ASSERT_TRUE(s.h.tab_to("I have a key instead"));
    s.h.enter();
    EXPECT_TRUE(s.app.key_mode);
    EXPECT_FALSE(s.app.problem);
    EXPECT_TRUE(s.shows("Key"));
    // The same switch under its new words. Nodes are looked up by name, so it has to be fetched
    // again.
    const AccessNode* back = s.node("Use a pairing code instead");
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->focused) << "the switch keeps focus as its words change";
    EXPECT_EQ(back->tooltip, "Codes are simpler and work once.");
    // Sent without another tab_to, so it flips the mode back only if the focus really stayed on
    // the switch.
    s.h.enter();
    EXPECT_FALSE(s.app.key_mode);

    // A key with a service that needs setup gives the update screen, which has no form for the
    // switch to change.
    ScreenPage update;
    update.app.status.has_key = true;
    update.app.reach = ServiceReach::needs_setup;
    update.h.frame();
    EXPECT_FALSE(update.shows("I have a key instead")) << "not on the update screen";
}

TEST(SetupScreen, NotNowOnlyForAPairedComputerWithTheServiceReady) {
    struct Case {
        bool has_key;
        ServiceReach reach;
        bool offered;
    };
    // Both conditions are needed: the second row lacks the key and the third lacks the ready
    // service, and each alone withdraws the offer.
    for (const Case c : {Case{true, ServiceReach::ready, true}, Case{false, ServiceReach::ready, false},
                         Case{true, ServiceReach::needs_setup, false}}) {
        ScreenPage s;
        s.app.status.has_key = c.has_key;
        s.app.reach = c.reach;
        s.h.frame();
        EXPECT_EQ(s.shows("Not now"), c.offered);
    }
    // Sets up everything that "Not now" has to undo: the repairing flag, an applied invite with
    // its name, code and locked server, and a problem. Whatever stayed behind would turn up again
    // the next time this screen opens.
    ScreenPage s;
    s.app.status.has_key = true;
    s.app.repairing = true;
    s.app.apply_invite("https://zelvane.com/join#s=vpn.example.net%3A7400&c=k7qd3mwa&n=Ana");
    s.app.problem = Problem{"wrong", "That code did not work", "", ""};
    s.h.frame();
    EXPECT_EQ(s.node("Not now")->tooltip, "Keeps your current server.");
    ASSERT_TRUE(s.h.click("Not now"));
    EXPECT_FALSE(s.app.repairing);
    EXPECT_FALSE(s.app.invite_loaded);
    EXPECT_FALSE(s.app.invite_name);
    EXPECT_FALSE(s.app.server_locked);
    EXPECT_FALSE(s.app.problem);
    EXPECT_EQ(s.app.code_field, "");
    // Declining is a local matter. No command goes to the service, so the current server stays as
    // the tooltip promises.
    EXPECT_TRUE(s.backend->sent.empty());
}

TEST(SetupScreen, LegalLinksOnlyWithoutAKeyOpenTheirPages) {
    EXPECT_EQ(terms_address(), std::string(web_base()) + "/terms");
    EXPECT_EQ(privacy_address(), std::string(web_base()) + "/privacy");
    // The first 8 characters are the scheme with its slashes, so both addresses built on this base
    // use https.
    EXPECT_EQ(web_base().substr(0, 8), "https://");

    // With a key present the notice and both links are gone.
    ScreenPage paired;
    paired.app.status.has_key = true;
    paired.h.frame();
    EXPECT_FALSE(paired.shows("Zelvane is free. Using it means you agree to its terms and privacy notice."));
    EXPECT_FALSE(paired.shows("Read the terms"));
    EXPECT_FALSE(paired.shows("Read the privacy notice"));

    for (const Palette& p : PALETTES) {
        ScreenPage s(p);
        s.h.frame();
        EXPECT_TRUE(s.shows("Zelvane is free. Using it means you agree to its terms and privacy notice."));
        for (const char* link : {"Read the terms", "Read the privacy notice"}) {
            const AccessNode* n = s.node(link);
            ASSERT_NE(n, nullptr) << link;
            EXPECT_EQ(n->role, Role::link);
            EXPECT_NEAR(n->rect.centre().x, 220, 0.5) << "centred";
            EXPECT_EQ(testing::text_shape(s.h.shapes(), link)->colour, p.text_muted);
        }
        ASSERT_TRUE(s.h.click("Read the terms"));
        EXPECT_EQ(s.opener.opened, std::vector<std::string>{terms_address()});
        ASSERT_TRUE(s.h.click("Read the privacy notice"));
        // The opener keeps every address in order, so this proves that the second click added its
        // own page and did not open the first one again.
        EXPECT_EQ(s.opener.opened, (std::vector<std::string>{terms_address(), privacy_address()}));
    }
}

TEST(SetupScreen, NewHereUntilTheTipsWereDismissedOrAKeyOrInviteIsThere) {
    constexpr std::string_view NEW_HERE =
        "New here? Both of these come with your invite. If you have the link, click it or paste it in either box.";
    struct Case {
        bool hints_seen;
        bool has_key;
        bool invite_loaded;
        bool shown;
    };
    // The first row is the one case that shows the text. Each of the others turns on a single
    // condition, which proves that it hides the text on its own.
    for (const Case c : {Case{false, false, false, true}, Case{true, false, false, false}, Case{false, true, false, false},
                         Case{false, false, true, false}}) {
        ScreenPage s;
        s.app.hints_seen = c.hints_seen;
        s.app.status.has_key = c.has_key;
        s.app.invite_loaded = c.invite_loaded;
        s.h.frame();
        EXPECT_EQ(s.shows(NEW_HERE), c.shown);
    }
}

TEST(SetupScreen, RemoveRowWithTheServiceReadyAndNoInvite) {
    struct Case {
        ServiceReach reach;
        bool invite_loaded;
        bool shown;
    };
    // The row needs a ready service and no invite. The second and third cases each break one of
    // the two.
    for (const Case c : {Case{ServiceReach::ready, false, true}, Case{ServiceReach::ready, true, false},
                         Case{ServiceReach::needs_setup, false, false}}) {
        ScreenPage s;
        s.app.reach = c.reach;
        s.app.invite_loaded = c.invite_loaded;
        s.h.frame();
        EXPECT_EQ(s.shows("Remove Zelvane"), c.shown);
    }
}

TEST(SetupScreen, SceneAndSpinnerMoveOnlyWithAnimationsOn) {
    // The spinner's arc and the scene's moving dots (radius 2.8) as drawn in one frame.
    const auto moving_parts = [](const testing::SetupPage& s, Rect button) {
        std::vector<ImVec2> parts;
        for (const Shape& sh : s.h.shapes()) {
            const bool arc = sh.kind == ShapeKind::polyline && sh.points.size() == 17 && sh.points[0].y > button.min.y &&
                             sh.points[0].y < button.max.y;
            if (arc) parts.insert(parts.begin(), sh.points[0]);
            if (sh.kind == ShapeKind::circle_fill && sh.radius == 2.8f) parts.push_back(sh.centre);
        }
        return parts;
    };
    for (const bool animate : {true, false}) {
        SCOPED_TRACE(animate);
        ScreenPage s;
        s.app.animate = animate;
        s.app.step = Step::CheckingCode;
        // Animation is set in two places, the app's own setting and the harness, and the test
        // keeps them equal.
        s.h.set_animate(animate);
        s.h.frame();
        // Copies the rectangle, so it stays usable after the later frame replaces the nodes.
        const Rect button = s.node("Checking your code")->rect;
        const std::vector<ImVec2> before = moving_parts(s, button);
        // With animations on there is one arc and four dots, which makes 5. With them off the dots
        // are not drawn and the arc alone remains.
        ASSERT_EQ(before.size(), animate ? 5u : 1u) << "the arc, and dots on three strands and the trunk";
        s.h.advance(0.4);
        s.h.frame();
        const std::vector<ImVec2> after = moving_parts(s, button);
        ASSERT_EQ(after.size(), before.size());
        // Every part must have moved with animations on, and must be at exactly the same point
        // with them off. One part that behaves differently fails under its own index.
        for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i] == before[i], !animate) << i;
    }
}

}  // namespace
}  // namespace zelv

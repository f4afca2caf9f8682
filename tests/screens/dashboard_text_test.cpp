// The words of the dashboard and the connection cards, rule by rule.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "screen_fixture.h"
#include "ui/screens/dashboard_text.h"
#include "ui/screens/link_card_text.h"

namespace zelv {
namespace {

using testing::make_link;

TEST(DashboardText, Uptime) {
    struct Case {
        std::uint64_t seconds;
        const char* text;
    };
    // Parts of a minute are dropped, not rounded: 3599 s is 59 min and 59 s and shows "59 min".
    // Hours are the largest unit, so 90000 / 3600 gives 25 hours and no day.
    const Case cases[] = {
        {0, "just now"},      {59, "just now"},     {60, "1 min"},
        {3599, "59 min"},     {3600, "1 h 0 min"},  // the minutes show also when 0
        {7384, "2 h 3 min"},  {90000, "25 h 0 min"},
    };
    for (const Case& c : cases) EXPECT_EQ(uptime_text(c.seconds), c.text) << c.seconds;
}

TEST(DashboardText, Retry) {
    struct Case {
        std::uint64_t seconds;
        const char* text;
    };
    // Whole minutes, rounded down: 119 s is still "1 minute" and 179 s is "2 minutes". Below 60 s
    // the text avoids saying "0 minutes".
    const Case cases[] = {
        {0, "under a minute"}, {59, "under a minute"}, {60, "1 minute"},
        {119, "1 minute"},     {120, "2 minutes"},     {179, "2 minutes"},
    };
    for (const Case& c : cases) EXPECT_EQ(retry_text(c.seconds), c.text) << c.seconds;
}

// Only the connected state names a number, with the singular for exactly 1. The reconnecting case
// has two links up to show that its text leaves them out.
TEST(DashboardText, StateLineForEveryState) {
    for (const Palette& p : {LIGHT_PALETTE, DARK_PALETTE}) {
        // The table is built inside the palette loop because the expected colours come from the
        // palette in use.
        struct Case {
            ConnState state;
            int links_up;
            StateLine line;
        };
        const Case cases[] = {
            {ConnState::disconnected, 0, {"Not connected", p.text_faint}},
            {ConnState::connecting, 0, {"Connecting", p.warn}},
            {ConnState::connected, 0, {"Connected over 0 connections", p.good}},
            {ConnState::connected, 1, {"Connected over 1 connection", p.good}},
            {ConnState::connected, 3, {"Connected over 3 connections", p.good}},
            {ConnState::reconnecting, 2, {"Reconnecting", p.warn}},
            {ConnState::paused, 0, {"Turned off for now", p.warn}},
        };
        for (const Case& c : cases) {
            Status status;
            status.state = c.state;
            // Links that are not up never count.
            status.links.push_back(make_link("idle", LinkKind::wifi, Tier::primary, true, false));
            for (int i = 0; i < c.links_up; ++i) {
                status.links.push_back(make_link("up" + std::to_string(i), LinkKind::ethernet, Tier::primary, true, true));
            }
            EXPECT_EQ(state_line(status, p), c.line) << c.line.text;
        }
    }
}

// The sentence depends on the state and the retry time, the button on the state alone. A connected
// link needs no sentence, so the text is empty. While paused, the part about trying again appears
// only if a retry time is known: 130 s gives "in 2 minutes".
TEST(DashboardText, SentenceAndMainActionByState) {
    struct Case {
        ConnState state;
        std::optional<std::uint64_t> retry;
        const char* sentence;
        const char* label;
        ButtonStyle style;
        bool connects;
    };
    const Case cases[] = {
        {ConnState::disconnected, std::nullopt, "Press Connect to braid your connections into one.", "Connect",
         ButtonStyle::Primary, true},
        {ConnState::connecting, std::nullopt, "Your internet keeps working while Zelvane connects.", "Cancel",
         ButtonStyle::Secondary, false},
        {ConnState::connected, std::nullopt, "", "Disconnect", ButtonStyle::Secondary, false},
        {ConnState::reconnecting, std::nullopt,
         "Zelvane is trying again by itself. If this takes a while, your normal internet carries on.", "Disconnect",
         ButtonStyle::Secondary, false},
        {ConnState::paused, std::nullopt, "You are on your normal internet.", "Try again", ButtonStyle::Primary, true},
        {ConnState::paused, 130, "You are on your normal internet. Zelvane tries again in 2 minutes.", "Try again",
         ButtonStyle::Primary, true},
    };
    for (const Case& c : cases) {
        Status status;
        status.state = c.state;
        status.retry_in_s = c.retry;
        EXPECT_EQ(not_connected_sentence(status), c.sentence);
        const MainAction action = main_action(c.state);
        EXPECT_EQ(action.label, c.label);
        EXPECT_EQ(action.style, c.style) << c.label;
        // "Try again" sends the same connect as "Connect": no server, no key.
        const ServiceCommand expected = c.connects ? ServiceCommand(command::Connect{}) : command::Disconnect{};
        EXPECT_EQ(action.command, expected) << c.label;
        // The tooltip follows what the command does, not the label, so "Cancel" and "Disconnect"
        // share one text, as do "Connect" and "Try again".
        EXPECT_EQ(action.tooltip, c.connects ? "Sends this computer's traffic through Zelvane."
                                             : "Stops Zelvane. Your internet goes back to how it was.");
    }
}

// The first rule that fits wins: up, then turned off, then no route, then backup; what is left is
// "Ready". The last two arguments of make_link are whether the link has a route and whether it is
// up. A link with its tier off that is still up thus reads "Active", and one that is off and has
// no route reads "Turned off".
TEST(LinkCardText, StateRulesInTheirOrder) {
    const Palette& p = LIGHT_PALETTE;
    struct Case {
        const char* why;
        Link link;
        const char* word;
        Colour colour;
    };
    const Case cases[] = {
        {"up beats off", make_link("a", LinkKind::wifi, Tier::off, true, true), "Active", p.good},
        {"up without a route", make_link("a", LinkKind::wifi, Tier::backup, false, true), "Active", p.good},
        {"off beats no route", make_link("a", LinkKind::wifi, Tier::off, false, false), "Turned off", p.text_faint},
        {"no route beats backup", make_link("a", LinkKind::wifi, Tier::backup, false, false), "No internet", p.text_faint},
        {"backup", make_link("a", LinkKind::wifi, Tier::backup, true, false), "Standing by", p.text_muted},
        {"primary, not up", make_link("a", LinkKind::wifi, Tier::primary, true, false), "Ready", p.text_muted},
        {"secondary, not up", make_link("a", LinkKind::wifi, Tier::secondary, true, false), "Ready", p.text_muted},
    };
    for (const Case& c : cases) {
        const LinkState state = link_state(c.link, p);
        EXPECT_EQ(state.word, c.word) << c.why;
        EXPECT_EQ(state.colour, c.colour) << c.why;
    }
    // Index 3 is the row "no route beats backup". A row added before it shifts the index, and this
    // line would then test another link.
    EXPECT_EQ(link_state(cases[3].link, p).explanation, "This one has no way to the internet right now.");
}

// The name of the link's kind stands in only when there is no label. A label that is set wins,
// even an empty one.
TEST(LinkCardText, TitleAndDelay) {
    Link link = make_link("en0", LinkKind::wifi, Tier::primary, true, true);
    EXPECT_EQ(link_title(link), "Wi-Fi");
    link.label = "Office";
    EXPECT_EQ(link_title(link), "Office");
    link.label = "";
    EXPECT_EQ(link_title(link), "") << "a label that is there but empty";

    struct Case {
        double ms;
        const char* text;
    };
    // The delay is rounded to the nearest millisecond, so 23.6 gives 24 and 23.4 gives 23. NaN and
    // both infinities show a dash in place of a number.
    const Case cases[] = {
        {23.6, "24 ms"}, {23.4, "23 ms"}, {0, "0 ms"}, {1234.0, "1234 ms"},
        {std::nan(""), "\u2013"}, {HUGE_VAL, "\u2013"}, {-HUGE_VAL, "\u2013"},
    };
    for (const Case& c : cases) EXPECT_EQ(delay_text(c.ms), c.text) << c.ms;
}

}  // namespace
}  // namespace zelv

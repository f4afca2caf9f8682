/*
 * Checks the plain records that describe the service's status, and the words that stand for its
 * enum values. The Status tests pin the starting value of the listed fields and show that a copy
 * shares nothing with its source. The word tests run through one template, which takes a table of
 * values and words and converts in both directions.
 */
#include "backend/records.h"

#include <gtest/gtest.h>

#include "backend/enum_words.h"

namespace zelv {
namespace {

// Names the expected values one by one, because comparing two fresh Status objects would pass
// whatever the defaults were. Note that the mode starts as streaming, and that times not yet known
// are empty rather than 0.
TEST(Status, EmptyStatusFieldByField) {
    const Status s;
    EXPECT_EQ(s.version, "");
    EXPECT_EQ(s.state, ConnState::disconnected);
    EXPECT_EQ(s.server, "");
    EXPECT_FALSE(s.has_key);
    EXPECT_EQ(s.mode, Mode::streaming);
    EXPECT_EQ(s.latency_ms, 0);
    EXPECT_EQ(s.tunnel_addr, "");
    EXPECT_FALSE(s.tun.has_value());
    EXPECT_FALSE(s.error.has_value());
    EXPECT_FALSE(s.problem.has_value());
    EXPECT_EQ(s.site, "");
    EXPECT_FALSE(s.waiting);
    EXPECT_FALSE(s.uptime_s.has_value());
    EXPECT_FALSE(s.retry_in_s.has_value());
    EXPECT_TRUE(s.vpns.empty());
    EXPECT_EQ(s.down_bps, 0.0);
    EXPECT_EQ(s.up_bps, 0.0);
    EXPECT_TRUE(s.links.empty());
}

// Changes the copy at several depths: inside the optional problem, in the list of names, and
// inside an element of the links list. If any of these were shared, the change to b would show up
// in a.
TEST(Status, CopiesStayIndependent) {
    Status a;
    a.problem = Problem{"slug", "what", "next", "detail"};
    a.vpns = {"NordVPN"};
    a.links.push_back(Link{.name = "eth0", .label = std::string("Cable")});
    Status b = a;
    b.problem->what = "changed";
    b.vpns.push_back("Mullvad");
    b.links[0].label = "Other";
    b.links.push_back(Link{.name = "wlan0"});
    EXPECT_EQ(a.problem->what, "what");
    EXPECT_EQ(a.vpns.size(), 1u);
    EXPECT_EQ(a.links.size(), 1u);
    EXPECT_EQ(*a.links[0].label, "Cable");
    EXPECT_NE(a, b);
}

// Callers name E themselves, since the compiler cannot deduce it from nested braces.
template <class E>
void expect_words_round_trip(std::initializer_list<std::pair<E, std::string_view>> rows) {
    for (const auto& [value, word] : rows) {
        EXPECT_EQ(enum_word(value), word);
        // Converting back catches two values that were given the same word, which the first check
        // alone would let through if the table repeated it too.
        EXPECT_EQ(enum_from_word<E>(word), value) << word;
    }
}

TEST(EnumWords, BothDirections) {
    expect_words_round_trip<ConnState>({{ConnState::disconnected, "disconnected"},
                                        {ConnState::connecting, "connecting"},
                                        {ConnState::connected, "connected"},
                                        {ConnState::reconnecting, "reconnecting"},
                                        {ConnState::paused, "paused"}});
    expect_words_round_trip<Mode>({{Mode::speed, "speed"},
                                   {Mode::streaming, "streaming"},
                                   {Mode::redundant, "redundant"},
                                   {Mode::failover, "failover"}});
    expect_words_round_trip<Tier>(
        {{Tier::primary, "primary"}, {Tier::secondary, "secondary"}, {Tier::backup, "backup"}, {Tier::off, "off"}});
    expect_words_round_trip<LinkKind>({{LinkKind::ethernet, "ethernet"},
                                       {LinkKind::wifi, "wifi"},
                                       {LinkKind::cellular, "cellular"},
                                       {LinkKind::unknown, "unknown"}});
    // Exact words only.
    EXPECT_FALSE(enum_from_word<Mode>("Speed"));
    // The trailing space shows that the input is not trimmed, just as the capital in "Speed" shows
    // that case counts.
    EXPECT_FALSE(enum_from_word<Tier>("primary "));
    EXPECT_FALSE(enum_from_word<LinkKind>(""));
}

}  // namespace
}  // namespace zelv

/*
 * Checks the pure step from a Status and a ServiceReach to what the tray shows: status line, menu
 * action and label, icon, throughput and tooltip. Each table row describes a status briefly as a
 * Given, status_of expands it, and the loop compares the built summary with the row. Values that
 * depend only on being connected are worked out in the loop instead of being repeated in the rows.
 * A separate test covers how rates are written at the extremes.
 */
#include "tray/tray_summary.h"

#include <gtest/gtest.h>

namespace zelv {
namespace {

Link link(bool up) {
    Link l;
    l.name = up ? "up" : "down";
    l.up = up;
    return l;
}

// Rows fill this by position, so the order of the fields matters. {C::connected, true, false,
// true, {true, false, true}} means a key, no waiting, a problem, and two of three links up.
struct Given {
    ConnState state = ConnState::disconnected;
    bool has_key = false;
    bool waiting = false;
    bool problem = false;
    std::vector<bool> links;
};

Status status_of(const Given& g) {
    Status s;
    s.state = g.state;
    s.has_key = g.has_key;
    s.waiting = g.waiting;
    if (g.problem) s.problem = Problem{"self_check", "what", "next", ""};
    for (bool up : g.links) s.links.push_back(link(up));
    // Set for each state, connected or not, so that a throughput of 0 in the table proves the
    // rates were ignored and not merely absent.
    s.down_bps = 12'500'000;
    s.up_bps = 800'000;
    return s;
}

TEST(TraySummary, LineActionAndIconByReachAndState) {
    using C = ConnState;
    // An empty action goes with the label "Connect" in the table, so the label alone does not tell
    // whether the item can do anything.
    const std::optional<ServiceCommand> none;
    const std::optional<ServiceCommand> connect = command::Connect{};
    const std::optional<ServiceCommand> disconnect = command::Disconnect{};
    struct Row {
        ServiceReach reach;
        Given given;
        const char* line;
        std::optional<ServiceCommand> action;
        const char* label;
        IconKind icon;
    };
    // The problem flag changes the icon only in some states. It gives Alert when disconnected with
    // a key, reconnecting or paused, but leaves the icon alone when no key is set, while
    // connecting and while connected.
    const Row rows[] = {
        // A Status left from an earlier reply does not count while the service is not ready.
        {ServiceReach::looking, {C::connected, true}, "Looking for the Zelvane service", none, "Connect",
         IconKind::Off},
        {ServiceReach::needs_setup, {C::connected, true}, "Zelvane needs its helper. Open Zelvane to set it up.",
         none, "Connect", IconKind::Alert},
        {ServiceReach::no_access, {}, "This account may not use Zelvane yet. Open Zelvane to fix it.", none, "Connect",
         IconKind::Alert},
        {ServiceReach::ready, {C::disconnected, true, false, true}, "Not connected", connect, "Connect",
         IconKind::Alert},
        {ServiceReach::ready, {C::disconnected, true}, "Not connected", connect, "Connect", IconKind::Off},
        {ServiceReach::ready, {C::disconnected, false, false, true}, "Not set up yet", none, "Connect", IconKind::Off},
        {ServiceReach::ready, {}, "Not set up yet", none, "Connect", IconKind::Off},  // the empty Status
        {ServiceReach::ready, {C::connecting, true, true, true}, "Waiting for approval", disconnect, "Disconnect",
         IconKind::Connecting},
        {ServiceReach::ready, {C::connecting, true}, "Connecting", disconnect, "Disconnect", IconKind::Connecting},
        {ServiceReach::ready, {C::connected, true, false, true, {true, false, true}},
         "Connected, 2 connections braided", disconnect, "Disconnect", IconKind::Connected},
        {ServiceReach::ready, {C::connected, true, false, false, {false, true, false}},
         "Connected, 1 connection braided", disconnect, "Disconnect", IconKind::Connected},
        {ServiceReach::ready, {C::connected, true}, "Connected, 0 connections braided", disconnect, "Disconnect",
         IconKind::Connected},
        {ServiceReach::ready, {C::reconnecting, true, false, true}, "Reconnecting", disconnect, "Disconnect",
         IconKind::Alert},
        {ServiceReach::ready, {C::reconnecting, true}, "Reconnecting", disconnect, "Disconnect", IconKind::Connecting},
        {ServiceReach::ready, {C::paused, true, false, true},
         "Turned off, your internet was not working through Zelvane", connect, "Connect", IconKind::Alert},
    };
    for (const auto& row : rows) {
        const TraySummary s = build_tray_summary(status_of(row.given), row.reach);
        EXPECT_EQ(s.status_line, row.line);
        EXPECT_EQ(s.action, row.action) << row.line;
        EXPECT_EQ(s.action_label, row.label) << row.line;
        EXPECT_EQ(s.icon, row.icon) << row.line;
        // Needs both conditions: the first two rows have a connected status with a service that is
        // not ready, and must show no traffic.
        const bool connected = row.reach == ServiceReach::ready && row.given.state == C::connected;
        // The sum of both directions: 12,500,000 + 800,000 = 13,300,000 bits per second.
        EXPECT_EQ(s.throughput, connected ? 13'300'000 : 0) << row.line;
        EXPECT_EQ(s.traffic_line.has_value(), connected) << row.line;
        // One line except while connected.
        const std::string traffic = connected ? "\nDown 12.5 Mbit/s, up 800 kbit/s" : "";
        EXPECT_EQ(s.tooltip, "Zelvane: " + std::string(row.line) + traffic);
    }
}

TEST(TraySummary, TrafficThroughRateFormatting) {
    Given g{ConnState::connected, true, false, false, {true}};
    Status s = status_of(g);
    s.down_bps = 1'500'000'000;
    s.up_bps = 999;
    const TraySummary summary = build_tray_summary(s, ServiceReach::ready);
    // The 999 bit/s upload is shown as 0 in the text, while throughput below still counts it:
    // 1,500,000,000 + 999.
    EXPECT_EQ(summary.traffic_line, "Down 1.50 Gbit/s, up 0 Mbit/s");
    EXPECT_EQ(summary.tooltip, "Zelvane: Connected, 1 connection braided\nDown 1.50 Gbit/s, up 0 Mbit/s");
    EXPECT_EQ(summary.throughput, 1'500'000'999);
}

}  // namespace
}  // namespace zelv

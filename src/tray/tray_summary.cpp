/*
 * Builds the tray's texts, menu action and icon from scratch on each call. The reach is looked at
 * first, and the Status matters only when the service is ready; describe_ready then picks the
 * line, action and icon by connection state. Any other reach leaves the action empty, the traffic
 * line absent and the throughput at zero. The tooltip is put together last because it copies the
 * finished lines.
 */
#include "tray/tray_summary.h"

#include <algorithm>

#include "app/rate_text.h"

namespace zelv {

namespace {

// TraySummary keeps its label as a string_view, so the text must outlive every summary; these
// literals last for the whole program.
constexpr std::string_view CONNECT = "Connect";
constexpr std::string_view DISCONNECT = "Disconnect";

std::string rate(double bps) {
    const RateText text = format_rate(bps);
    return text.number + " " + std::string(text.unit);
}

std::string links_phrase(const Status& status) {
    // Only links that are up count. None up takes the plural: "0 connections braided".
    const auto up = std::count_if(status.links.begin(), status.links.end(), [](const Link& l) { return l.up; });
    if (up == 1) return "1 connection braided";
    return std::to_string(up) + " connections braided";
}

// The line, the action and the icon for a service that answers.
void describe_ready(const Status& status, TraySummary& s) {
    const bool problem = status.problem.has_value();
    // Action and label are set together, so the menu cannot show one command's label over the
    // other.
    const auto connect = [&s] {
        s.action = command::Connect{};
        s.action_label = CONNECT;
    };
    const auto disconnect = [&s] {
        s.action = command::Disconnect{};
        s.action_label = DISCONNECT;
    };
    switch (status.state) {
    case ConnState::disconnected:
        if (!status.has_key) {
            // Without a key a problem does not matter: there is nothing to connect with.
            s.status_line = "Not set up yet";
            // Returns with no action set, which disables the menu entry while its label stays at
            // the default.
            s.icon = IconKind::Off;
            return;
        }
        s.status_line = "Not connected";
        connect();
        s.icon = problem ? IconKind::Alert : IconKind::Off;
        return;
    case ConnState::connecting:
        s.status_line = status.waiting ? "Waiting for approval" : "Connecting";
        disconnect();
        s.icon = IconKind::Connecting;
        return;
    case ConnState::connected:
        s.status_line = "Connected, " + links_phrase(status);
        disconnect();
        s.icon = IconKind::Connected;
        s.traffic_line = "Down " + rate(status.down_bps) + ", up " + rate(status.up_bps);
        // Both directions count towards the animation speed: 1,500,000 down and 600,000 up give
        // 2,100,000, enough for MEDIUM_FROM_BPS in plan_tick.
        s.throughput = status.down_bps + status.up_bps;
        return;
    case ConnState::reconnecting:
        s.status_line = "Reconnecting";
        disconnect();
        // A problem changes only the icon here; Disconnect is still offered, so the user can stop
        // the attempts.
        s.icon = problem ? IconKind::Alert : IconKind::Connecting;
        return;
    case ConnState::paused:
        s.status_line = "Turned off, your internet was not working through Zelvane";
        connect();
        s.icon = IconKind::Alert;
        return;
    }
}

}  // namespace

TraySummary build_tray_summary(const Status& status, ServiceReach reach) {
    TraySummary s;
    switch (reach) {
    case ServiceReach::looking:
        s.status_line = "Looking for the Zelvane service";
        break;
    case ServiceReach::needs_setup:
        s.status_line = "Zelvane needs its helper. Open Zelvane to set it up.";
        s.icon = IconKind::Alert;
        break;
    case ServiceReach::no_access:
        s.status_line = "This account may not use Zelvane yet. Open Zelvane to fix it.";
        s.icon = IconKind::Alert;
        break;
    case ServiceReach::ready:
        describe_ready(status, s);
        break;
    }
    s.tooltip = "Zelvane: " + s.status_line;
    if (s.traffic_line) s.tooltip += "\n" + *s.traffic_line;
    return s;
}

}  // namespace zelv

/*
 * Turns a status or a bare state into the dashboard's words, and into the colours, button style
 * and command that go with them. The functions keep nothing between calls, so each result depends
 * on its arguments alone. In the switches over the state, the return after the switch answers for
 * cases that break out and for a value outside the enumerators.
 */
#include "ui/screens/dashboard_text.h"

#include <algorithm>

namespace zelv {

namespace {

constexpr std::string_view TURN_ON_TIP = "Sends this computer's traffic through Zelvane.";
constexpr std::string_view TURN_OFF_TIP = "Stops Zelvane. Your internet goes back to how it was.";

}  // namespace

StateLine state_line(const Status& status, const Palette& palette) {
    switch (status.state) {
        case ConnState::disconnected: return {"Not connected", palette.text_faint};
        case ConnState::connecting: return {"Connecting", palette.warn};
        case ConnState::connected: {
            // Counts links that are up, not all that are listed: one gives "1 connection", none
            // gives "0 connections".
            const auto up = std::count_if(status.links.begin(), status.links.end(), [](const Link& l) { return l.up; });
            const std::string count = up == 1 ? "1 connection" : std::to_string(up) + " connections";
            return {"Connected over " + count, palette.good};
        }
        case ConnState::reconnecting: return {"Reconnecting", palette.warn};
        case ConnState::paused: return {"Turned off for now", palette.warn};
    }
    return {"Not connected", palette.text_faint};
}

// Integer division drops the remainder: 7380 seconds are 2 hours and 123 % 60 = 3 minutes, so "2 h
// 3 min". Hours are not folded into days, so 90000 seconds read "25 h 0 min".
std::string uptime_text(std::uint64_t seconds) {
    const std::uint64_t hours = seconds / 3600;
    const std::uint64_t minutes = (seconds / 60) % 60;
    if (hours > 0) return std::to_string(hours) + " h " + std::to_string(minutes) + " min";
    if (minutes > 0) return std::to_string(minutes) + " min";
    return "just now";
}

std::string retry_text(std::uint64_t seconds) {
    // The two early returns take everything below 120, so the division at the end yields at least
    // 2 and the plural fits; 179 seconds still read "2 minutes".
    if (seconds < 60) return "under a minute";
    if (seconds < 120) return "1 minute";
    return std::to_string(seconds / 60) + " minutes";
}

std::string not_connected_sentence(const Status& status) {
    switch (status.state) {
        case ConnState::disconnected: return "Press Connect to braid your connections into one.";
        case ConnState::connecting: return "Your internet keeps working while Zelvane connects.";
        case ConnState::reconnecting:
            return "Zelvane is trying again by itself. If this takes a while, your normal internet carries on.";
        case ConnState::paused:
            // The wait is optional and has to be tested before it is read; without one the
            // sentence mentions no further try.
            if (!status.retry_in_s) return "You are on your normal internet.";
            return "You are on your normal internet. Zelvane tries again in " + retry_text(*status.retry_in_s) + ".";
        case ConnState::connected: break;
    }
    // Reached while connected: the empty text means there is no sentence to show.
    return {};
}

MainAction main_action(ConnState state) {
    switch (state) {
        case ConnState::connecting: return {"Cancel", ButtonStyle::Secondary, TURN_OFF_TIP, command::Disconnect{}};
        case ConnState::connected:
        case ConnState::reconnecting: return {"Disconnect", ButtonStyle::Secondary, TURN_OFF_TIP, command::Disconnect{}};
        case ConnState::paused: return {"Try again", ButtonStyle::Primary, TURN_ON_TIP, command::Connect{}};
        case ConnState::disconnected: break;
    }
    return {"Connect", ButtonStyle::Primary, TURN_ON_TIP, command::Connect{}};
}

}  // namespace zelv

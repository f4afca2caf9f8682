#pragma once
// The dashboard's words: what the braided connection is doing, for how long, and what the
// main button does in each state.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "backend/records.h"
#include "backend/service_command.h"
#include "ui/kit.h"
#include "ui/palette.h"

namespace zelv {

struct StateLine {
    std::string text;
    Colour colour;  // the dot's
    bool operator==(const StateLine&) const = default;
};

// "Connected over 3 connections" counts the links that are up.
StateLine state_line(const Status& status, const Palette& palette);

// "just now", "12 min", "2 h 3 min".
std::string uptime_text(std::uint64_t seconds);

// "under a minute", "1 minute", "4 minutes".
std::string retry_text(std::uint64_t seconds);

// The sentence under the braid scene while not connected.
std::string not_connected_sentence(const Status& status);

// The one main action of each state.
struct MainAction {
    std::string_view label;
    ButtonStyle style = ButtonStyle::Primary;
    std::string_view tooltip;
    ServiceCommand command;
};
MainAction main_action(ConnState state);

}  // namespace zelv

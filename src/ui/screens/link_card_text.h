#pragma once
// A connection card's words: its title, its state with the reason, its delay, and the tier
// picker's segments.
#include <array>
#include <string>
#include <string_view>

#include "backend/records.h"
#include "ui/palette.h"

namespace zelv {

struct LinkState {
    std::string_view word;
    std::string_view explanation;
    Colour colour;
    bool operator==(const LinkState&) const = default;
};

// The first rule that holds: up, turned off, no route, standing by, else ready.
LinkState link_state(const Link& link, const Palette& palette);

// The label when the link has one (even an empty one), else the kind's name.
std::string link_title(const Link& link);

// Whole milliseconds ("24 ms"); "–" for a delay that is not a number.
std::string delay_text(double rtt_ms);

struct TierSegment {
    std::string_view label;
    Tier tier;
    std::string_view tooltip;
};

// Left to right; a segment's place is its tier's number.
inline constexpr std::array<TierSegment, 4> TIER_SEGMENTS{{
    {"Always", Tier::primary, "Zelvane always uses this connection."},
    {"Extra", Tier::secondary, "Zelvane adds this one when the others are full."},
    {"Backup", Tier::backup, "Zelvane uses this one only if the others stop working."},
    {"Off", Tier::off, "Zelvane never uses this connection."},
}};

}  // namespace zelv

#pragma once
// One network connection under "Your connections": its kind, name and state, while it is up
// its speed, delay and their history, and the picker for its tier.
#include <cstddef>
#include <span>

#include "backend/records.h"
#include "ui/palette.h"
#include "ui/ui.h"

namespace zelv {

class App;

// Draws the card at the full width and sends at most one set_tier (none for the current
// tier). `twin` counts the links before it in the list with the same name: their cards share
// the history but not their widgets.
void draw_link_card(App& app, const Palette& palette, Ui& ui, const Link& link, std::size_t twin = 0);

// How many links before `index` carry the same name as the one there.
std::size_t twins_before(std::span<const Link> links, std::size_t index);

// The tier highlight slides to a new tier in this many seconds.
inline constexpr float TIER_SLIDE = 0.14f;

}  // namespace zelv

#pragma once
// Widget identities: Dear ImGui's 32-bit ids, derived from the layout's id scope and a salt,
// so they stay the same from frame to frame.
#include <string_view>

#include "ui/imgui_use.h"

namespace zelv {

using WidgetId = ImGuiID;

// The id of `salt` inside `base` (a row's id and a fixed word, a card's id and a label).
inline WidgetId derive_id(WidgetId base, std::string_view salt) {
    return ImHashStr(salt.data(), salt.size(), base);
}

}  // namespace zelv

/*
 * Gives points the exact equality that test comparisons need, and gives points and colours a
 * readable form in failure messages.
 */
#pragma once
// How test failures show colours and points, and points compared exactly.
#include <ostream>

#include "ui/colour.h"
#include "ui/imgui_use.h"

inline bool operator==(const ImVec2& a, const ImVec2& b) { return a.x == b.x && a.y == b.y; }
inline std::ostream& operator<<(std::ostream& os, const ImVec2& v) { return os << "(" << v.x << ", " << v.y << ")"; }

namespace zelv {

inline std::ostream& operator<<(std::ostream& os, const Colour& c) {
    // The plus promotes a channel to int, so a byte-sized one prints as a number, not as a
    // character.
    return os << "(" << +c.r << ", " << +c.g << ", " << +c.b << ", " << +c.a << ")";
}

inline std::ostream& operator<<(std::ostream& os, const StraightColour& c) {
    return os << "straight (" << +c.r << ", " << +c.g << ", " << +c.b << ", " << +c.a << ")";
}

}  // namespace zelv

#pragma once
// How test failures show colours.
#include <ostream>

#include "ui/colour.h"

namespace zelv {

inline std::ostream& operator<<(std::ostream& os, const Colour& c) {
    return os << "(" << +c.r << ", " << +c.g << ", " << +c.b << ", " << +c.a << ")";
}

inline std::ostream& operator<<(std::ostream& os, const StraightColour& c) {
    return os << "straight (" << +c.r << ", " << +c.g << ", " << +c.b << ", " << +c.a << ")";
}

}  // namespace zelv

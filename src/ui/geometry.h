#pragma once
// Points and rectangles in points (the toolkit's logical pixels), y pointing down.
#include <algorithm>
#include <cmath>

#include "ui/imgui_use.h"

namespace zelv {

struct Rect {
    ImVec2 min;
    ImVec2 max;

    static Rect from_size(ImVec2 pos, ImVec2 size) { return Rect{pos, pos + size}; }
    static Rect around(ImVec2 centre, ImVec2 size) {
        return Rect{centre - size * 0.5f, centre + size * 0.5f};
    }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    ImVec2 size() const { return max - min; }
    ImVec2 centre() const { return (min + max) * 0.5f; }
    Rect expanded(float d) const { return Rect{min - ImVec2(d, d), max + ImVec2(d, d)}; }
    ImRect im() const { return ImRect(min, max); }
    bool operator==(const Rect& o) const {
        return min.x == o.min.x && min.y == o.min.y && max.x == o.max.x && max.y == o.max.y;
    }
};

// (cos a, sin a). Taken in double: the C libraries of the Linux and Windows builds differ in
// the last bit of their float versions, and then the two builds would draw different pixels.
inline ImVec2 direction(float radians) {
    const double a = radians;
    return ImVec2(static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)));
}

}  // namespace zelv

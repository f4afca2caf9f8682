// The four mode icons, in units of a 24-unit box around its centre, y down.
#include <array>

#include "ui/screens/mode_grid.h"

namespace zelv {

// Draws one mode's icon from strokes and fills that scale with the box. Coordinates are offsets
// from the centre in 24ths of the box's width: in a 22-point box u is about 0.92, so at(-6, 2)
// lands 5.5 points left of the centre and 1.8 below it. The stroke width scales the same way,
// while the corner radius of 3 is passed unscaled. The height matters only for finding the centre,
// so a box that is not square does not stretch the icon. The bolt repeats its first point to close
// its outline.
void draw_mode_icon(Painter& painter, Rect box, Mode mode, Colour colour) {
    const float u = box.width() / 24;
    const ImVec2 c = box.centre();
    const auto at = [&](float x, float y) { return ImVec2(c.x + x * u, c.y + y * u); };
    const float width = 1.9f * u;
    switch (mode) {
        case Mode::streaming: {  // a screen with a play mark
            painter.rect_stroke(Rect::around(c, ImVec2(20 * u, 15 * u)), 3, width, colour, StrokeAlign::centred);
            const std::array<ImVec2, 3> play{at(-3, -4), at(4.5f, 0), at(-3, 4)};
            painter.convex_fill(play, colour);
            break;
        }
        case Mode::speed: {  // a lightning bolt
            const std::array<ImVec2, 7> bolt{at(2, -10), at(-6, 2), at(0, 2), at(-2, 10), at(6, -2), at(0, -2), at(2, -10)};
            painter.polyline(bolt, width, colour);
            break;
        }
        case Mode::redundant:  // two overlapping copies
            painter.rect_stroke(Rect::around(at(-2.5f, -2.5f), ImVec2(13 * u, 13 * u)), 3, width, colour,
                                StrokeAlign::centred);
            painter.rect_stroke(Rect::around(at(2.5f, 2.5f), ImVec2(13 * u, 13 * u)), 3, width, colour,
                                StrokeAlign::centred);
            break;
        case Mode::failover: {  // two opposite arrows
            painter.line(at(-9, -5), at(7, -5), width, colour);
            const std::array<ImVec2, 3> right{at(3, -9), at(7, -5), at(3, -1)};
            painter.polyline(right, width, colour);
            painter.line(at(9, 5), at(-7, 5), width, colour);
            const std::array<ImVec2, 3> left{at(-3, 1), at(-7, 5), at(-3, 9)};
            painter.polyline(left, width, colour);
            break;
        }
    }
}

}  // namespace zelv

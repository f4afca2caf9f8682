/*
 * Turns an anchor point into the text's top-left corner by measuring first, then draws with that
 * same size.
 */
#include "ui/kit.h"

namespace zelv {

Rect text_at(Painter& painter, ImVec2 point, Anchor anchor, std::string_view text, FontId font, Colour colour) {
    const ImVec2 size = painter.measure(font, text);
    ImVec2 pos = point;
    switch (anchor) {
        case Anchor::left_centre:
        case Anchor::left_bottom: break;
        case Anchor::centre_centre:
        case Anchor::centre_bottom: pos.x -= size.x / 2; break;
        case Anchor::right_centre:
        case Anchor::right_bottom: pos.x -= size.x; break;
    }
    const bool bottom = anchor == Anchor::left_bottom || anchor == Anchor::centre_bottom || anchor == Anchor::right_bottom;
    // Screen y grows downwards: for a text 20 high at y 100, a bottom anchor starts it at 80, a
    // centre anchor at 90.
    pos.y -= bottom ? size.y : size.y / 2;
    return painter.measured_text(pos, size, font, colour, text);
}

}  // namespace zelv

#pragma once
// How every place of the window shows a connection's kind: a name, a colour and an icon.
#include <string_view>

#include "backend/records.h"
#include "ui/painter.h"
#include "ui/palette.h"

namespace zelv {

std::string_view kind_name(LinkKind kind);

// Blue for cables and purple for phones, lighter on the dark palette; Wi-Fi takes the accent
// and anything else the muted text colour, so both follow the palette.
Colour kind_colour(LinkKind kind, const Palette& palette);

// The kind's icon in the square, drawn in one colour; every measure scales with the side / 24.
void draw_link_kind_icon(Painter& painter, Rect square, LinkKind kind, Colour colour);

}  // namespace zelv

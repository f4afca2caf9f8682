#pragma once
// History graphs: a line over an area that fades to nothing at the bottom edge.
#include <span>
#include <vector>

#include "ui/painter.h"

namespace zelv {

// Where the samples (oldest first) sit in the area: the newest on the right edge, neighbours a
// full history's spacing apart (HISTORY_LEN − 1 gaps across), so a history that is not full
// yet grows leftwards; longer ones are squeezed to the full width. Each sample's height is its
// fraction of `scale`, clamped to 0..1; non-finite samples lie on the bottom. `scale` must be
// positive.
std::vector<ImVec2> graph_points(Rect area, std::span<const float> samples, float scale);

// headroom × the largest of `minimum` and the finite samples.
float graph_scale(std::span<const float> samples, float minimum, float headroom);

// The area under the samples (30 % of the colour under the line, nothing at the bottom edge),
// then the line, 1.6 points wide. Draws nothing for fewer than two samples or a scale that is
// not positive.
void draw_rate_graph(Painter& painter, Rect area, std::span<const float> samples, float scale, Colour colour);

}  // namespace zelv

/*
 * Places samples in an area and draws them as a filled strip with a line on top. The caller
 * chooses the scale, usually through graph_scale, and the same points serve both passes. Long
 * histories are drawn in pieces, and all of the fill goes out before the line so that no piece
 * covers it.
 */
#include "ui/rate_graph.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/history.h"

namespace zelv {

namespace {

// Dear ImGui indexes vertices with 16 bits: longer graphs go out in pieces.
constexpr std::size_t MAX_POINTS_PER_SHAPE = 4096;

}  // namespace

std::vector<ImVec2> graph_points(Rect area, std::span<const float> samples, float scale) {
    const std::size_t n = samples.size();
    std::vector<ImVec2> points;
    points.reserve(n);
    const float gaps = static_cast<float>(n <= HISTORY_LEN ? HISTORY_LEN - 1 : n - 1);
    const float gap = area.width() / gaps;
    for (std::size_t i = 0; i < n; ++i) {
        // NaN would pass through the clamp unchanged, so non-finite samples are replaced first. A
        // sample of 50 at scale 200 in a height of 72 lies 18 points above the bottom.
        const float sample = std::isfinite(samples[i]) ? samples[i] : 0.0f;
        const float x = area.max.x - static_cast<float>(n - 1 - i) * gap;
        const float y = area.max.y - std::clamp(sample / scale, 0.0f, 1.0f) * area.height();
        points.emplace_back(x, y);
    }
    return points;
}

float graph_scale(std::span<const float> samples, float minimum, float headroom) {
    // Starting from a positive minimum keeps the scale above zero when all samples are zero.
    float top = minimum;
    for (const float s : samples) {
        if (std::isfinite(s)) top = std::max(top, s);
    }
    return headroom * top;
}

void draw_rate_graph(Painter& painter, Rect area, std::span<const float> samples, float scale, Colour colour) {
    // Written as a negation so that a NaN scale is turned away too.
    if (samples.size() < 2 || !(scale > 0)) return;
    const std::vector<ImVec2> points = graph_points(area, samples, scale);
    const Colour fill = scaled(colour, 0.3f);
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
    // Neighbouring pieces share a point, which leaves no gap: 5000 points go out as 0 to 4095 and
    // 4095 to 4999.
    const std::size_t step = MAX_POINTS_PER_SHAPE - 1;
    for (std::size_t first = 0; first + 1 < points.size(); first += step) {
        const std::size_t count = std::min(MAX_POINTS_PER_SHAPE, points.size() - first);
        vertices.clear();
        indices.clear();
        for (std::size_t i = 0; i < count; ++i) {
            vertices.push_back({points[first + i], fill});
            vertices.push_back({ImVec2(points[first + i].x, area.max.y), Colour{}});
        }
        for (std::size_t j = 0; j + 1 < count; ++j) {
            // Vertices come in pairs, line then bottom edge. Gap 3 starts at vertex 6 and gives
            // triangles 6, 7, 8 and 7, 8, 9. The highest index in a full piece is 8191.
            const auto v = static_cast<std::uint16_t>(2 * j);
            for (const int k : {0, 1, 2, 1, 2, 3}) indices.push_back(static_cast<std::uint16_t>(v + k));
        }
        painter.mesh(vertices, indices, fill);
    }
    for (std::size_t first = 0; first + 1 < points.size(); first += step) {
        const std::size_t count = std::min(MAX_POINTS_PER_SHAPE, points.size() - first);
        painter.polyline(std::span(points).subspan(first, count), 1.6f, colour);
    }
}

}  // namespace zelv

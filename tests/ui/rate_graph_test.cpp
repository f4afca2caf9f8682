// The history graph: spacing from the right edge, heights against the scale, the fading fill.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "app/history.h"
#include "print.h"
#include "support/ui/harness.h"
#include "ui/rate_graph.h"

namespace zelv {
namespace {

// The sizes give round results: 238 / 119 puts the samples of a full history 2 points apart, and
// half the scale is 36 points high.
const Rect AREA{ImVec2(10, 100), ImVec2(248, 172)};  // 238 wide, 72 high

ShapeLog graph_shapes(const std::vector<float>& samples, float scale, Colour colour = rgb(0x0c9a78)) {
    return testing::shapes_drawn([&](Painter& p, const Palette&) { draw_rate_graph(p, AREA, samples, scale, colour); });
}

// Neither fill nor line may be drawn in these cases. NaN needs its own check because every
// comparison with it is false, so a plain test for scale <= 0 would let it through.
TEST(RateGraph, NothingForFewerThanTwoSamplesOrNoScale) {
    EXPECT_TRUE(graph_shapes({}, 10).empty());
    EXPECT_TRUE(graph_shapes({5}, 10).empty());
    EXPECT_TRUE(graph_shapes({5, 6}, 0).empty());
    EXPECT_TRUE(graph_shapes({5, 6}, -1).empty());
    EXPECT_TRUE(graph_shapes({5, 6}, std::numeric_limits<float>::quiet_NaN()).empty());
}

TEST(RateGraph, MeshWithATransparentBottomThenTheLine) {
    const Colour colour = rgb(0x0c9a78);
    // Against a scale of 10 the three samples land on the bottom, half way and at the top: y =
    // 172, 136 and 100.
    const ShapeLog log = graph_shapes({0, 5, 10}, 10, colour);
    ASSERT_EQ(log.size(), 2u);
    const Shape& mesh = log[0];
    const Shape& line = log[1];
    ASSERT_EQ(mesh.kind, ShapeKind::mesh);
    ASSERT_EQ(line.kind, ShapeKind::polyline);
    ASSERT_EQ(mesh.vertices.size(), 6u);
    // Even vertices lie on the line and odd ones straight below on the bottom edge. Each segment
    // is two triangles that share an edge, such as 0, 1, 2 and 1, 2, 3, so three samples give 12
    // indices.
    EXPECT_EQ(mesh.indices, (std::vector<std::uint16_t>{0, 1, 2, 1, 2, 3, 2, 3, 4, 3, 4, 5}));
    // From 12, 154, 120 and 255 this gives 3.6, 46.2, 36 and 76.5. Alpha shrinks with the colour
    // channels, as premultiplied colours need.
    const Colour fill{4, 46, 36, 77};  // each channel × 0.3, rounded
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(mesh.vertices[2 * i].colour, fill);
        EXPECT_EQ(mesh.vertices[2 * i].pos, line.points[i]);
        EXPECT_EQ(mesh.vertices[2 * i + 1].colour, Colour{});
        EXPECT_EQ(mesh.vertices[2 * i + 1].pos, ImVec2(line.points[i].x, AREA.max.y));
    }
    EXPECT_EQ(mesh.colour, fill) << "transparent vertices keep the fill's hue";
    EXPECT_EQ(line.colour, colour);
    EXPECT_EQ(line.width, 1.6f);
    EXPECT_FALSE(line.closed);
    EXPECT_EQ(line.points[0].y, AREA.max.y);
    EXPECT_EQ(line.points[1].y, AREA.max.y - 36);
    EXPECT_EQ(line.points[2].y, AREA.min.y);
}

TEST(RateGraph, SpacingFromTheRightEdge) {
    struct Case {
        std::size_t n;
        float gap;
        const char* why;
    };
    const float w = AREA.width();
    // The gap is the width divided by one less than the larger of n and HISTORY_LEN. 60 samples
    // cover 59 × 2 = 118 points and start at x = 130, while 240 samples are about 0.996 apart.
    const Case cases[] = {
        {2, w / 119, "one segment at a full history's spacing"},
        {60, w / 119, "half a history grows from the right"},
        {HISTORY_LEN, w / 119, "a full history spans the width"},
        {240, w / 239, "longer ones are squeezed to the width"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const auto pts = graph_points(AREA, std::vector<float>(c.n, 1.0f), 2);
        ASSERT_EQ(pts.size(), c.n);
        // The newest sample sits exactly on the right edge whatever the count, so a short history
        // leaves its empty space on the left.
        EXPECT_EQ(pts.back().x, AREA.max.x);
        for (std::size_t i = 0; i + 1 < c.n; ++i) EXPECT_NEAR(pts[i + 1].x - pts[i].x, c.gap, 1e-4);
        if (c.n >= HISTORY_LEN) {
            EXPECT_NEAR(pts.front().x, AREA.min.x, 1e-3) << "oldest on the left edge";
        }
    }
}

TEST(RateGraph, HeightsAgainstTheScale) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        float sample;
        float y;
        const char* why;
    };
    // Heights are limited to the area at both ends: 200 against a scale of 100 stops at the top
    // edge instead of rising above it.
    const Case cases[] = {
        {0, AREA.max.y, "zero on the bottom"},      {50, AREA.max.y - 36, "half way"},
        {200, AREA.min.y, "twice the scale at the top"}, {-5, AREA.max.y, "negative on the bottom"},
        {nan, AREA.max.y, "NaN as 0"},              {inf, AREA.max.y, "infinity as 0"},
    };
    for (const Case& c : cases) {
        const auto pts = graph_points(AREA, std::vector<float>{c.sample, c.sample}, 100);
        EXPECT_EQ(pts[0].y, c.y) << c.why;
    }
    // 1.1 is the scale graph_scale gives for an idle history with a floor of 1 and a factor of
    // 1.1, as the next test shows. A graph of zeros is still drawn.
    const ShapeLog flat = graph_shapes(std::vector<float>(HISTORY_LEN, 0.0f), 1.1f);
    ASSERT_EQ(flat.size(), 2u);
    EXPECT_TRUE(std::all_of(flat[1].points.begin(), flat[1].points.end(), [](ImVec2 p) { return p.y == AREA.max.y; }))
        << "a flat line on the bottom edge";
    EXPECT_TRUE(std::all_of(flat[0].vertices.begin(), flat[0].vertices.end(), [](const MeshVertex& v) { return v.pos.y == AREA.max.y; }))
        << "and an empty fill";
}

TEST(RateGraph, ScaleIgnoresNonFiniteSamples) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // The result is the larger of the floor and the highest finite sample, times the factor: 1 ×
    // 1.1 with no samples, 7 × 1.1 = 7.7 in the second case, and 1e6 × 1.1 where the floor wins.
    EXPECT_FLOAT_EQ(graph_scale(std::vector<float>{}, 1.0f, 1.1f), 1.1f);
    EXPECT_FLOAT_EQ(graph_scale(std::vector<float>{3, nan, inf, -inf, 7}, 1.0f, 1.1f), 7.7f);
    EXPECT_FLOAT_EQ(graph_scale(std::vector<float>{3, 7}, 1e6f, 1.1f), 1.1e6f);
}

TEST(RateGraph, LongHistoriesGoOutInPieces) {
    const ShapeLog log = graph_shapes(std::vector<float>(20000, 1.0f), 2);
    std::size_t points = 0;
    bool lines_started = false;
    for (const Shape& s : log) {
        if (s.kind == ShapeKind::mesh) {
            EXPECT_FALSE(lines_started) << "every fill lies under every line";
            // Indices are 16 bits wide, so one mesh can address at most 65536 vertices. They count
            // from the start of their own piece, which the next check relies on.
            ASSERT_LE(s.vertices.size(), 65536u);
            EXPECT_LT(*std::max_element(s.indices.begin(), s.indices.end()), s.vertices.size());
        } else {
            lines_started = true;
            // A piece of n points draws n - 1 segments. The sum reaches 19999 only if each piece
            // starts with the last point of the one before; pieces without a shared point would
            // lose a segment at each join.
            points += s.points.size() - 1;
        }
    }
    EXPECT_EQ(points, 20000u - 1) << "the pieces join end to start";
}

}  // namespace
}  // namespace zelv

// The braid scene's geometry and colours, from the shapes it draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "print.h"
#include "support/ui/harness.h"
#include "ui/braid_scene.h"
#include "ui/link_kind.h"

namespace zelv {
namespace {

// A height of 164 is above the 150 at which the scale reaches 1, so the sizes in these tests are
// the unscaled ones.
const Rect EXAMPLE{ImVec2(0, 0), ImVec2(400, 164)};

ShapeLog scene_shapes(unsigned mode, float time, const Palette& palette = LIGHT_PALETTE) {
    return testing::shapes_drawn([&](Painter& p, const Palette& pal) { draw_braid_scene(p, EXAMPLE, pal, mode, time); }, palette);
}

// The pointers refer into the log and keep its drawing order, so the log must outlive them. A
// temporary log is fine only within a single expression.
std::vector<const Shape*> all_of(const ShapeLog& log, ShapeKind kind) {
    std::vector<const Shape*> out;
    for (const Shape& s : log) {
        if (s.kind == kind) out.push_back(&s);
    }
    return out;
}

// The trunk: the one line of width 5 at this scale (the icons' pins are thin).
const Shape* trunk(const ShapeLog& log) {
    // This vector is local, but the pointer returned from it is to a shape in the caller's log and
    // stays valid.
    const auto lines = all_of(log, ShapeKind::line);
    const auto it = std::find_if(lines.begin(), lines.end(), [](const Shape* s) { return s->width == 5; });
    return it == lines.end() ? nullptr : *it;
}

// A strand is recognised by its 37 points, that is 36 steps. A change in how finely strands are
// sampled has to be made here and in the dot tests too.
std::vector<const Shape*> strands(const ShapeLog& log) {
    std::vector<const Shape*> out;
    for (const Shape* s : all_of(log, ShapeKind::polyline)) {
        if (s->points.size() == 37) out.push_back(s);
    }
    return out;
}

// The small circles of the moving dots (radius 2.8), in drawing order.
std::vector<const Shape*> dots(const ShapeLog& log) {
    std::vector<const Shape*> out;
    for (const Shape* s : all_of(log, ShapeKind::circle_fill)) {
        if (s->radius == 2.8f) out.push_back(s);
    }
    return out;
}

TEST(BraidScene, ScaleFollowsTheHeight) {
    struct Case {
        float height, scale;
    };
    // The scale is height / 150 held between 0.6 and 1: 60 gives 0.4 and is raised to 0.6, 110
    // gives about 0.733, and 190 gives 1.27 and is cut to 1.
    const Case cases[] = {{60, 0.6f}, {90, 0.6f}, {110, 110.0f / 150}, {150, 1}, {190, 1}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(braid_geometry(Rect{ImVec2(0, 0), ImVec2(440, c.height)}).scale, c.scale) << c.height;
    }
}

TEST(BraidScene, PositionsInA400By164Rectangle) {
    const BraidGeometry g = braid_geometry(EXAMPLE);
    // The middle lane lies at half the height, 164 / 2 = 82, and the others 48 above and below it.
    const float lane_y[] = {34, 82, 130};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(g.lane_boxes[i].min.x, 42);
        EXPECT_EQ(g.lane_boxes[i].max.x, 82);
        EXPECT_EQ(g.lane_y[i], lane_y[i]);
        EXPECT_EQ(g.lane_boxes[i].height(), 40);
    }
    EXPECT_EQ(g.hub, ImVec2(208, 82));
    // The server box is 62 by 74 and centred on the same line as the hub, (45 + 119) / 2 = 82. The
    // badge sits 2 units inside its top right corner.
    EXPECT_EQ(g.server, (Rect{ImVec2(292, 45), ImVec2(354, 119)}));
    EXPECT_EQ(g.badge, ImVec2(352, 47));

    // And the drawn shapes use them.
    const ShapeLog log = scene_shapes(SCENE_JOINED, 0);
    const auto st = strands(log);
    ASSERT_EQ(st.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // The first point must match exactly, while the last is compared within a small tolerance
        // for float rounding along the curve.
        EXPECT_EQ(st[i]->points.front(), ImVec2(82, lane_y[i])) << "from the lane box's right edge";
        EXPECT_NEAR(st[i]->points.back().x, 208, 1e-4) << "into the hub";
        EXPECT_NEAR(st[i]->points.back().y, 82, 1e-4);
    }
    const auto fills = all_of(log, ShapeKind::rect_fill);
    EXPECT_TRUE(std::any_of(fills.begin(), fills.end(), [&](const Shape* s) { return s->rect == g.server && s->radius == 14; }));
    const auto circles = all_of(log, ShapeKind::circle_fill);
    EXPECT_TRUE(std::any_of(circles.begin(), circles.end(), [&](const Shape* s) {
        return s->centre == ImVec2(352, 47) && s->radius == 11 && s->colour == LIGHT_PALETTE.good;
    })) << "the badge";
}

TEST(BraidScene, MovingDotsAtTimeZero) {
    const ShapeLog log = scene_shapes(SCENE_MOVING, 0);
    const auto st = strands(log);
    const auto d = dots(log);
    ASSERT_EQ(st.size(), 3u);
    ASSERT_EQ(d.size(), 4u) << "one per strand and one on the trunk";
    // The lanes run a third of a cycle apart, so at time zero their dots stand 36 / 3 = 12 points
    // from each other.
    const std::size_t expected[] = {0, 12, 24};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(d[i]->centre, st[i]->points[expected[i]]) << "lane " << i;
        EXPECT_EQ(d[i]->colour, kind_colour(i == 0 ? LinkKind::ethernet : i == 1 ? LinkKind::wifi : LinkKind::cellular, LIGHT_PALETTE));
    }
    // The trunk's dot comes last in drawing order, after the three lanes' dots, and begins its run
    // at the hub.
    EXPECT_EQ(d[3]->centre, ImVec2(208, 82)) << "the trunk's dot on the hub";
    EXPECT_EQ(d[3]->colour, LIGHT_PALETTE.accent);
    EXPECT_TRUE(dots(scene_shapes(SCENE_STILL, 1.5f)).empty()) << "dots only in the moving mode";
}

TEST(BraidScene, DotStepsAlongItsPoints) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::size_t points;
        float phase;
        std::size_t index;
    };
    // The index is the fraction of the phase times the number of steps, rounded down: 0.999 * 36 =
    // 35.96 gives 35, and 3.5 keeps its half, 18. A negative phase does not wrap to the far end
    // but gives 0, as NaN does. An empty list also gives 0, which is no valid index there, so a
    // caller has to check for points first.
    const Case cases[] = {
        {37, 0, 0},       {37, 1.0f / 3, 12}, {37, 2.0f / 3, 24}, {37, 0.999f, 35},
        {37, 3.5f, 18},   {21, 0.5f, 10},     {37, -0.25f, 0},    {37, nan, 0},
        {1, 0.7f, 0},     {0, 0.5f, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(moving_dot_index(c.points, c.phase), c.index) << c.points << " at " << c.phase;
}

TEST(BraidScene, OffModeIsFaintWithTheCableCut) {
    const Palette& p = LIGHT_PALETTE;
    const ShapeLog log = scene_shapes(SCENE_OFF, 2);
    for (const Shape* s : strands(log)) EXPECT_EQ(s->colour, scaled(p.text_faint, 0.5f));
    const Shape* cut = trunk(log);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->colour, p.text_faint);
    EXPECT_EQ(cut->points[0], ImVec2(208, 82));
    // The cut end lies at 208 + 0.42 * 84 = 243.28.
    EXPECT_NEAR(cut->points[1].x, 208 + 0.42f * (292 - 208), 1e-4) << "42 % of the way to the server";
    const auto fills = all_of(log, ShapeKind::rect_fill);
    // Radius and width together pick out the plug among the other filled rectangles. Its centre is
    // 4 past the cable's end, at 247.28, so it spans 242.28 to 252.28 and overlaps the end by 1.
    const auto plug = std::find_if(fills.begin(), fills.end(), [](const Shape* s) { return s->radius == 2 && s->rect.width() == 10; });
    ASSERT_NE(plug, fills.end());
    EXPECT_NEAR((*plug)->rect.centre().x, cut->points[1].x + 4, 1e-4);
    EXPECT_EQ((*plug)->rect.height(), 14);
    EXPECT_LT((*plug)->rect.max.x, 292) << "well before the server box";
    // Asking for an alpha below 255 passes over any opaque fill with the same radius and finds the
    // tint.
    const auto server = std::find_if(fills.begin(), fills.end(), [](const Shape* s) { return s->radius == 14 && s->colour.a < 255; });
    ASSERT_NE(server, fills.end());
    EXPECT_EQ((*server)->colour, scaled(p.text_faint, 0.14f)) << "the server in the faint tone";
    EXPECT_TRUE(dots(log).empty());
    EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const Shape& s) { return s.kind == ShapeKind::circle_fill && s.radius == 11; }))
        << "no badge";
}

TEST(BraidScene, ModesKeepLaneColoursAndChangeTheTone) {
    for (const Palette& p : {LIGHT_PALETTE, DARK_PALETTE}) {
        struct Case {
            unsigned mode;
            Colour tone;
        };
        const Case cases[] = {{SCENE_STILL, p.accent}, {SCENE_NEUTRAL, p.accent}, {SCENE_JOINED, p.good}, {SCENE_WAITING, p.warn}, {3, p.accent}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.mode);
            const ShapeLog log = scene_shapes(c.mode, 0, p);
            const auto st = strands(log);
            ASSERT_EQ(st.size(), 3u);
            // The lanes keep the colour of their link kind at 0.9 strength in each of these modes;
            // the mode's tone shows in the trunk, the hub and the server.
            EXPECT_EQ(st[0]->colour, scaled(kind_colour(LinkKind::ethernet, p), 0.9f));
            EXPECT_EQ(st[2]->colour, scaled(kind_colour(LinkKind::cellular, p), 0.9f));
            const Shape* whole = trunk(log);
            ASSERT_NE(whole, nullptr);
            EXPECT_EQ(whole->colour, c.tone);
            EXPECT_EQ(whole->points[1], ImVec2(292, 82)) << "whole, to the server box";
            const auto circles = all_of(log, ShapeKind::circle_fill);
            EXPECT_TRUE(std::any_of(circles.begin(), circles.end(), [&](const Shape* s) {
                return s->centre == ImVec2(208, 82) && s->radius == 6 && s->colour == c.tone;
            })) << "hub";
            const auto strokes = all_of(log, ShapeKind::rect_stroke);
            // This relies on the server outline being the last rectangle stroke of the scene. A
            // stroke drawn after it would be compared in its place.
            EXPECT_EQ(strokes.back()->colour, scaled(c.tone, 0.7f)) << "server outline";
        }
        // Equal counts at times 0 and 7 show that neither mode adds shapes as time passes.
        EXPECT_EQ(scene_shapes(SCENE_STILL, 0, p).size(), scene_shapes(SCENE_NEUTRAL, 7, p).size());
    }
}

TEST(BraidScene, HaloIsOneFanFadingToTheRim) {
    const ShapeLog log = scene_shapes(SCENE_NEUTRAL, 0);
    ASSERT_FALSE(log.empty());
    // The halo has to be the first shape, so that the rest of the scene is painted over it.
    const Shape& halo = log.front();
    ASSERT_EQ(halo.kind, ShapeKind::mesh);
    // One centre vertex and 48 on the rim, with one triangle for each rim step of 360 / 48 = 7.5
    // degrees.
    ASSERT_EQ(halo.vertices.size(), 49u);
    ASSERT_EQ(halo.indices.size(), 3u * 48);
    EXPECT_EQ(halo.vertices[0].pos, ImVec2(200, 82));
    EXPECT_EQ(halo.vertices[0].colour, LIGHT_PALETTE.accent_soft);
    // The rim is an ellipse measured from the rectangle's size and reaches beyond it: x = 200 +
    // 220 = 420 on the right, and y = 82 + 101.68 = 183.68 at the bottom, since y grows downwards.
    EXPECT_NEAR(halo.vertices[1].pos.x, 200 + 0.55f * 400, 1e-3);
    EXPECT_NEAR(halo.vertices[13].pos.y, 82 + 0.62f * 164, 1e-3) << "k = 12: 90 degrees";
    // The fade comes from interpolation between the coloured centre and a fully transparent rim,
    // so one rim vertex with a colour would show as a streak.
    for (std::size_t k = 1; k < 49; ++k) EXPECT_EQ(halo.vertices[k].colour, Colour{});
    EXPECT_EQ((std::vector<std::uint16_t>(halo.indices.end() - 3, halo.indices.end())), (std::vector<std::uint16_t>{0, 48, 1}))
        << "the last triangle closes the rim";
}

TEST(BraidScene, ServerNodeBars) {
    const Rect box{ImVec2(100, 50), ImVec2(162, 124)};
    const ShapeLog log = testing::shapes_drawn([&](Painter& p, const Palette& pal) { draw_server_node(p, box, pal.card, pal.accent); });
    const auto fills = all_of(log, ShapeKind::rect_fill);
    ASSERT_EQ(fills.size(), 5u) << "card, tint, three bars";
    for (std::size_t i = 0; i < 3; ++i) {
        // The first two fills are the card and its tint, so the bars start at index 2.
        const Rect bar = fills[2 + i]->rect;
        EXPECT_NEAR(bar.width(), 0.56f * 62, 1e-4);
        EXPECT_NEAR(bar.height(), 0.13f * 74, 1e-4);
        EXPECT_NEAR(bar.centre().x, 131, 1e-4);
        // The bars are spaced by 0.2 of the box height, 14.8, around its middle at 87: their
        // centres are 72.2, 87 and 101.8. At 9.62 high they leave gaps of 5.18.
        EXPECT_NEAR(bar.centre().y, 87 + (static_cast<float>(i) - 1) * 0.2f * 74, 1e-4);
        EXPECT_EQ(fills[2 + i]->colour, scaled(LIGHT_PALETTE.accent, 0.55f));
    }
}

}  // namespace
}  // namespace zelv

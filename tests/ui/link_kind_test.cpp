// Kind names, colours and icons: defined once, following the palette, scaled by the square.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "print.h"
#include "support/ui/harness.h"
#include "ui/link_kind.h"

namespace zelv {
namespace {

// Ethernet and cellular carry fixed colours of their own, one for each palette, while Wi-Fi and
// unknown follow the palette's accent and muted text. A change to either palette therefore moves
// the last two along with it, but not the first two.
TEST(LinkKind, NamesAndColoursInBothPalettes) {
    struct Case {
        LinkKind kind;
        const char* name;
        Colour light, dark;
    };
    const Case cases[] = {
        {LinkKind::ethernet, "Ethernet", rgb(0x2f6fdb), rgb(0x6aa5ff)},
        {LinkKind::wifi, "Wi-Fi", LIGHT_PALETTE.accent, DARK_PALETTE.accent},
        {LinkKind::cellular, "Cellular", rgb(0x8a4fd8), rgb(0xc08cff)},
        {LinkKind::unknown, "Network", LIGHT_PALETTE.text_muted, DARK_PALETTE.text_muted},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kind_name(c.kind), c.name);
        EXPECT_EQ(kind_colour(c.kind, LIGHT_PALETTE), c.light) << c.name;
        EXPECT_EQ(kind_colour(c.kind, DARK_PALETTE), c.dark) << c.name;
    }
    // 9 matches none of the four kinds in the table, so this checks the fallback for a value cast
    // from a plain number.
    EXPECT_EQ(kind_name(static_cast<LinkKind>(9)), "Network") << "any other value";
}

// Records what the icon draws as a list of shapes. The scene's palette is ignored because the icon
// gets its colour as an argument, and the fixed colour lets the tests compare it exactly.
ShapeLog icon_shapes(LinkKind kind, Rect square) {
    return testing::shapes_drawn([&](Painter& p, const Palette&) { draw_link_kind_icon(p, square, kind, rgb(0x2f6fdb)); });
}

// Every point relative to the square's centre, in units of side / 24.
std::vector<ImVec2> in_units(const Shape& s, Rect square) {
    std::vector<ImVec2> out;
    // In a square of 42 one unit is 1.75 points, in a square of 24 it is 1. Dividing by it makes
    // icons of different sizes comparable.
    const float u = square.width() / 24;
    const ImVec2 c = square.centre();
    for (const ImVec2 p : s.points) out.push_back((p - c) / u);
    // Rectangles and circles replace the list instead of adding to it: a rectangle gives its two
    // corners, minimum first, and a circle just its centre. Radius and stroke width are not
    // converted here, so callers compare those themselves.
    if (s.kind == ShapeKind::rect_fill) out = {(s.rect.min - c) / u, (s.rect.max - c) / u};
    if (s.kind == ShapeKind::circle_fill || s.kind == ShapeKind::circle_stroke) out = {(s.centre - c) / u};
    return out;
}

// The two squares differ in position as well as size, so an offset or a length that does not
// follow the square shows up as a difference in units.
TEST(LinkKind, IconsScaleEveryMeasureWithTheSquare) {
    const Rect small = Rect::from_size(ImVec2(10, 10), ImVec2(24, 24));
    const Rect large = Rect::from_size(ImVec2(100, 60), ImVec2(42, 42));
    for (const LinkKind kind : {LinkKind::ethernet, LinkKind::wifi, LinkKind::cellular, LinkKind::unknown}) {
        SCOPED_TRACE(kind_name(kind));
        const ShapeLog a = icon_shapes(kind, small), b = icon_shapes(kind, large);
        // The loop below indexes both logs with the same i, so unequal lengths have to end the
        // test here.
        ASSERT_EQ(a.size(), b.size());
        ASSERT_FALSE(a.empty());
        for (std::size_t i = 0; i < a.size(); ++i) {
            ASSERT_EQ(a[i].kind, b[i].kind);
            EXPECT_EQ(a[i].colour, rgb(0x2f6fdb));
            // 42 / 24 = 1.75, so a stroke of 1.8 in the small icon has to be 3.15 in the large
            // one.
            EXPECT_NEAR(b[i].width, a[i].width * 1.75f, 1e-4);
            const auto pa = in_units(a[i], small), pb = in_units(b[i], large);
            ASSERT_EQ(pa.size(), pb.size());
            for (std::size_t k = 0; k < pa.size(); ++k) {
                EXPECT_NEAR(pa[k].x, pb[k].x, 1e-4);
                EXPECT_NEAR(pa[k].y, pb[k].y, 1e-4);
            }
            if (a[i].kind == ShapeKind::rect_fill) {
                EXPECT_EQ(b[i].radius, 1) << "the bars' corners stay 1 point";
            } else {
                EXPECT_NEAR(b[i].radius, a[i].radius * 1.75f, 1e-4);
            }
        }
    }
}

TEST(LinkKind, IconShapesInUnits) {
    // With a side of 24 one unit is one point, so widths and radii can be read straight from the
    // shapes below.
    const Rect square = Rect::from_size(ImVec2(0, 0), ImVec2(24, 24));
    const ShapeLog ethernet = icon_shapes(LinkKind::ethernet, square);
    ASSERT_EQ(ethernet.size(), 4u) << "port outline and three pins";
    ASSERT_EQ(ethernet[0].points.size(), 9u);
    EXPECT_EQ(in_units(ethernet[0], square).front(), in_units(ethernet[0], square).back()) << "closed by its last point";
    EXPECT_EQ(ethernet[0].width, 1.8f);
    EXPECT_NEAR(in_units(ethernet[3], square)[0].x, 3.6f, 1e-5);

    const ShapeLog wifi = icon_shapes(LinkKind::wifi, square);
    ASSERT_EQ(wifi.size(), 4u) << "three arcs and a dot";
    const float radii[] = {6, 11, 16};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto pts = in_units(wifi[i], square);
        ASSERT_EQ(pts.size(), 17u);
        // The arcs share a centre 6.5 units below the middle of the square. Taking that off leaves
        // vectors from the arc centre, whose angle and length can be checked.
        const ImVec2 from = pts.front() - ImVec2(0, 6.5f), to = pts.back() - ImVec2(0, 6.5f);
        // y grows downwards, so -3π/4 points up and left and -π/4 up and right: each arc is the
        // quarter circle above its centre, in 16 segments.
        EXPECT_NEAR(std::atan2(from.y, from.x), -3 * std::numbers::pi / 4, 1e-5);
        EXPECT_NEAR(std::atan2(to.y, to.x), -std::numbers::pi / 4, 1e-5);
        EXPECT_NEAR(std::hypot(from.x, from.y), radii[i], 1e-4);
        EXPECT_EQ(wifi[i].width, 1.9f);
    }

    const ShapeLog cellular = icon_shapes(LinkKind::cellular, square);
    ASSERT_EQ(cellular.size(), 4u);
    const float heights[] = {5, 9, 13, 16};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto r = in_units(cellular[i], square);
        // The left edges are -9.1, -4.1, 0.9 and 5.9. The last bar ends at 5.9 + 3.2 = 9.1, which
        // centres the group.
        EXPECT_NEAR(r[0].x, -9.1f + 5.0f * static_cast<float>(i), 1e-5);
        EXPECT_NEAR(r[1].x - r[0].x, 3.2f, 1e-5);
        EXPECT_NEAR(r[1].y, 8, 1e-5);
        // All bars stand on y = 8, so their tops are at 3, -1, -5 and -8.
        EXPECT_NEAR(r[1].y - r[0].y, heights[i], 1e-5);
    }

    const ShapeLog unknown = icon_shapes(LinkKind::unknown, square);
    ASSERT_EQ(unknown.size(), 3u) << "circle, equator, meridian";
    EXPECT_EQ(unknown[0].radius, 8.5f);
    const auto meridian = in_units(unknown[2], square);
    ASSERT_EQ(meridian.size(), 33u);
    EXPECT_NEAR(meridian.front().x, 0.45f * 8.5f, 1e-5) << "starts at the rightmost point";
    EXPECT_EQ(meridian.front(), meridian.back());
    // 33 points make 32 segments, so index 8 is a quarter of the way round. A positive y is below
    // the centre, which also fixes the direction of travel.
    EXPECT_NEAR(meridian[8].y, 8.5f, 1e-5) << "a quarter round: the bottom";
}

}  // namespace
}  // namespace zelv

/*
 * Checks the pixels of the rendered tray icons and the helpers they are built from. Many tests
 * read one shared set from rendered(); others draw strokes into a Coverage buffer, either to probe
 * blending or to build the image that a frame should equal after coverage_to_pixels. Geometry is
 * in fractions of the icon side, measured at pixel centres. The last test writes a picture of the
 * set and checks only that the write succeeds.
 */
#include "tray/tray_icon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/test_paths.h"

namespace zelv {
namespace {

// Pixels are stored row by row, four bytes each, with alpha last.
std::uint8_t alpha_at(const IconPixels& icon, int row, int col) { return icon[(row * ICON_SIDE + col) * 4 + 3]; }

// In fractions of the icon side, measured from the middle of the pixel rather than its corner,
// hence the 0.5.
float centre_distance(int row, int col, IconPoint to) {
    return std::hypot((col + 0.5f) / ICON_SIDE - to.x, (row + 0.5f) / ICON_SIDE - to.y);
}

// Rendered once for all the tests that only look at the set.
const TrayIcons& rendered() {
    // One object for the whole run, so addresses taken from it stay valid and can be compared
    // across calls.
    static const TrayIcons icons = render_tray_icons();
    return icons;
}

// A count below 2 picks the still icon. A larger count only means animated: its value is not
// passed on, and frame goes straight to icon_for.
const IconPixels& frame_of(IconKind kind, unsigned frame, unsigned frames) {
    return frames < 2 ? icon_for(rendered(), kind, false, 0) : icon_for(rendered(), kind, true, frame);
}

struct NamedIcon {
    std::string name;
    IconKind kind;
    // Points into the set given to all_icons, which must outlive the list.
    const IconPixels* pixels;
};

// The order decides the columns of the picture test. Three still icons and two runs of eight
// frames make 19 entries.
std::vector<NamedIcon> all_icons(const TrayIcons& icons) {
    std::vector<NamedIcon> out{{"off", IconKind::Off, &icons.off_icon},
                               {"alert", IconKind::Alert, &icons.alert_icon},
                               {"connected", IconKind::Connected, &icons.connected_icon}};
    for (std::size_t k = 0; k < ICON_FRAMES; ++k) {
        out.push_back({"connecting " + std::to_string(k), IconKind::Connecting, &icons.connecting_frames[k]});
    }
    for (std::size_t k = 0; k < ICON_FRAMES; ++k) {
        out.push_back({"connected " + std::to_string(k), IconKind::Connected, &icons.connected_frames[k]});
    }
    return out;
}

// Compares the set with icons rendered one at a time, so that a swapped field or a frame stored at
// the wrong index shows up, then checks the colour bytes.
TEST(TrayIcons, NineteenInOrderAndTheKindsColourOnEveryPixel) {
    const TrayIcons& icons = rendered();
    EXPECT_EQ(icons.off_icon, render_tray_icon(IconKind::Off, 0, 1));
    EXPECT_EQ(icons.alert_icon, render_tray_icon(IconKind::Alert, 0, 1));
    EXPECT_EQ(icons.connected_icon, render_tray_icon(IconKind::Connected, 0, 1));
    for (unsigned k = 0; k < ICON_FRAMES; ++k) {
        EXPECT_EQ(icons.connecting_frames[k], render_tray_icon(IconKind::Connecting, k, 8));
        EXPECT_EQ(icons.connected_frames[k], render_tray_icon(IconKind::Connected, k, 8));
    }
    const struct {
        IconKind kind;
        IconColour colour;
    } colours[] = {{IconKind::Off, {0x8a, 0x93, 0xa6}},
                   {IconKind::Connecting, {0xf5, 0x9e, 0x0b}},
                   {IconKind::Connected, {0x10, 0xb9, 0x81}},
                   {IconKind::Alert, {0xef, 0x44, 0x44}}};
    const auto all = all_icons(icons);
    ASSERT_EQ(all.size(), 19u);
    for (const auto& icon : all) {
        IconColour want{};
        for (const auto& c : colours) {
            if (c.kind == icon.kind) want = c.colour;
        }
        // Counted to prove that the colour check met fully transparent pixels at all; an icon
        // without any would leave that case untested.
        int transparent = 0;
        for (int i = 0; i < ICON_SIDE * ICON_SIDE; ++i) {
            const std::uint8_t* px = icon.pixels->data() + i * 4;
            ASSERT_TRUE(px[0] == want.r && px[1] == want.g && px[2] == want.b) << icon.name << " pixel " << i;
            transparent += px[3] == 0;
        }
        EXPECT_GT(transparent, 0) << icon.name;  // also where alpha is 0
    }
}

TEST(TrayIcons, AlphaAtStrokeCentresForEachOpacity) {
    // Pixels whose centres lie well inside one stroke and off every dash of the frame.
    struct Row {
        IconKind kind;
        unsigned frame, frames;
        int row, col;
        std::uint8_t alpha;
        const char* what;
    };
    // The expected alpha is the opacity times 255, rounded to nearest: 0.55 gives 140.25 and so
    // 140, 0.72 gives 183.6 and so 184.
    const Row rows[] = {
        {IconKind::Connecting, 0, 8, 15, 3, 82, "mark at 0.32 (81.6 rounded)"},
        {IconKind::Alert, 0, 1, 15, 3, 140, "mark at 0.55"},
        {IconKind::Off, 0, 1, 6, 3, 158, "wave at 0.62"},
        {IconKind::Off, 0, 1, 15, 16, 158, "middle wave at 0.62"},
        {IconKind::Connected, 0, 8, 15, 3, 184, "mark at 0.72"},
        {IconKind::Connected, 0, 1, 15, 3, 255, "mark at 1"},
        {IconKind::Connecting, 0, 8, 16, 24, 255, "dash at 1 (centre line, points 38 to 51)"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(alpha_at(frame_of(row.kind, row.frame, row.frames), row.row, row.col), row.alpha)
            << row.what;
    }
}

TEST(TrayIcons, DashRangesOfEveryFrame) {
    // First and one-past-last point of the dash on each strand: the first crossing strand,
    // the second and the centre line. Runs are cut at the strand's end, never wrapped.
    struct Run {
        std::size_t start, end;
    };
    // Starts move on by 7 points a frame and the strands are 19 apart, modulo the 57 points of a
    // strand: the second strand in frame 6 starts at 19 + 42 = 61, which is 4. A dash is 14 points
    // long unless the end cuts it: the centre line in frame 1 starts at 45 and stops at 57, not
    // 59.
    const Run runs[8][3] = {
        {{0, 14}, {19, 33}, {38, 52}},  {{7, 21}, {26, 40}, {45, 57}}, {{14, 28}, {33, 47}, {52, 57}},
        {{21, 35}, {40, 54}, {2, 16}},  {{28, 42}, {47, 57}, {9, 23}}, {{35, 49}, {54, 57}, {16, 30}},
        {{42, 56}, {4, 18}, {23, 37}},  {{49, 57}, {11, 25}, {30, 44}},
    };
    const std::vector<IconPoint> strands[3] = {bezier_strand(0.76f, 0.24f), bezier_strand(0.24f, 0.76f),
                                               centre_line()};
    for (IconKind kind : {IconKind::Connecting, IconKind::Connected}) {
        for (unsigned k = 0; k < 8; ++k) {
            Coverage expected{};
            // Strokes blend by maximum, so the faint mark and the full dashes could be drawn in
            // either order. Comparing whole images also shows that nothing else, such as the still
            // icon's dot, is in the frame.
            draw_logo(expected, kind == IconKind::Connecting ? 0.32f : 0.72f);
            for (int s = 0; s < 3; ++s) {
                const auto [start, end] = runs[k][s];
                stroke_polyline(expected, std::span(strands[s]).subspan(start, end - start), 0.13225f, 1.0f);
            }
            EXPECT_EQ(frame_of(kind, k, 8), coverage_to_pixels(expected, kind))
                << "kind " << int(kind) << " frame " << k;
        }
    }
}

TEST(TrayIcons, StillConnectedHasTheDotAnimatedFramesDoNot) {
    // Inside the dot (0.08 from the centre) yet off every stroke of the mark.
    const int row = 13, col = 16;
    // Guards the choice of pixel: full alpha can be expected only where the centre is more than
    // half a pixel inside the radius of 0.1, clear of the soft edge.
    ASSERT_LT(centre_distance(row, col, {0.5f, 0.5f}), 0.1f - 0.5f / ICON_SIDE);
    EXPECT_EQ(alpha_at(rendered().connected_icon, row, col), 255);
    // The mark alone leaves this pixel empty, so the 255 above can only come from the dot.
    Coverage mark{};
    draw_logo(mark, 1.0f);
    EXPECT_EQ(coverage_to_pixels(mark, IconKind::Connected)[(row * ICON_SIDE + col) * 4 + 3], 0);
    for (unsigned k = 0; k < 8; ++k) {
        // A wider dash passing by may brush it, but never fills it.
        EXPECT_LT(alpha_at(rendered().connected_frames[k], row, col), 64) << k;
    }
}

TEST(TrayIcons, AlertCutOutHoldsOnlyTheExclamationMark) {
    const IconPixels& icon = rendered().alert_icon;
    const float edge = 0.5f / ICON_SIDE;  // half the soft edge
    int mark_at_full = 0, mark_outside = 0;
    for (int r = 0; r < ICON_SIDE; ++r) {
        for (int c = 0; c < ICON_SIDE; ++c) {
            const float badge = centre_distance(r, c, {0.76f, 0.76f});
            const IconPoint p{(c + 0.5f) / ICON_SIDE, (r + 0.5f) / ICON_SIDE};
            // Signed distance to a bar with round ends, negative inside. Clamping y finds the
            // nearest point of the middle line: at (0.76, 0.70) the distance is 0, so bar is
            // -0.065. The smaller of bar and dot then describes both shapes together.
            const float bar = std::hypot(p.x - 0.76f, p.y - std::clamp(p.y, 0.59f, 0.79f)) - 0.065f;
            const float dot = centre_distance(r, c, {0.76f, 0.93f}) - 0.07f;
            const float sign = std::min(bar, dot);
            const std::uint8_t a = alpha_at(icon, r, c);
            // Pixels within half a pixel of an outline match none of the branches, because their
            // partial alpha is not predicted.
            if (sign < -edge) {
                EXPECT_EQ(a, 255) << r << "," << c;
                ++mark_at_full;
            } else if (badge < 0.29f - edge && sign > edge) {
                EXPECT_EQ(a, 0) << r << "," << c;  // cut out
            } else if (badge > 0.29f + edge && sign > edge) {
                EXPECT_LE(a, 140) << r << "," << c;  // the mark at 0.55
                mark_outside += a == 140;
            }
        }
    }
    // The checks above would pass if no pixel reached their branch; these counts show that the
    // sign and the mark are really there.
    EXPECT_GT(mark_at_full, 10);
    EXPECT_GT(mark_outside, 50);
}

TEST(TrayIcons, StrokesBlendByMaximum) {
    Coverage buffer{};
    const IconPoint across[] = {{0.1f, 0.5f}, {0.9f, 0.5f}};
    const IconPoint down[] = {{0.5f, 0.1f}, {0.5f, 0.9f}};
    stroke_polyline(buffer, across, 0.115f, 0.4f);
    stroke_polyline(buffer, down, 0.115f, 0.3f);
    stroke_polyline(buffer, down, 0.115f, 0.3f);  // the same stroke again adds nothing
    float highest = 0;
    for (float v : buffer) highest = std::max(highest, v);
    // The larger opacity wins. Adding would give 0.7 at the crossing, and painting one stroke over
    // the other 0.58.
    EXPECT_FLOAT_EQ(highest, 0.4f);
    EXPECT_FLOAT_EQ(buffer[16 * ICON_SIDE + 16], 0.4f);  // where they cross
    // This far up only the vertical stroke is present.
    EXPECT_FLOAT_EQ(buffer[4 * ICON_SIDE + 16], 0.3f);

    const Coverage before = buffer;
    stroke_polyline(buffer, std::span(across, 1), 0.5f, 1.0f);  // one point draws nothing
    EXPECT_EQ(buffer, before);

    // Where the strands merge, the mark stays at its own opacity.
    Coverage mark{};
    draw_logo(mark, 0.32f);
    highest = 0;
    for (float v : mark) highest = std::max(highest, v);
    EXPECT_FLOAT_EQ(highest, 0.32f);
    EXPECT_FLOAT_EQ(mark[16 * ICON_SIDE + 16], 0.32f);
}

TEST(TrayIcons, StrandShapes) {
    const auto sine = sine_strand(0.22f, 0.05f);
    ASSERT_EQ(sine.size(), 25u);
    EXPECT_FLOAT_EQ(sine.front().x, 0.08f);
    EXPECT_FLOAT_EQ(sine.back().x, 0.92f);
    // The 24 steps span one period, so point 6 is a quarter of the way: 0.22 + 0.05 = 0.27.
    EXPECT_NEAR(sine[6].y, 0.27f, 1e-6);  // a quarter period: the crest
    const auto bezier = bezier_strand(0.76f, 0.24f);
    ASSERT_EQ(bezier.size(), 57u);
    EXPECT_FLOAT_EQ(bezier[0].y, 0.76f);
    // Point 28 of 0 to 56 is the middle, where a curve between 0.76 and 0.24 crosses 0.5. The
    // centre line has 57 points too, which lets the dash ranges use the same indices on all three
    // strands.
    EXPECT_FLOAT_EQ(bezier[28].x, 0.5f);
    EXPECT_FLOAT_EQ(bezier[28].y, 0.5f);
    EXPECT_FLOAT_EQ(bezier[56].x, 0.92f);
    EXPECT_FLOAT_EQ(bezier[56].y, 0.24f);
    const auto line = centre_line();
    ASSERT_EQ(line.size(), 57u);
    EXPECT_FLOAT_EQ(line.back().x, 0.92f);
}

TEST(TrayIcons, FrameCountZeroIsTheFirstFrame) {
    // With a count of zero the 5 is ignored. Connecting falls back to its first animated frame,
    // Connected to the still icon with the dot.
    EXPECT_EQ(render_tray_icon(IconKind::Connecting, 5, 0), render_tray_icon(IconKind::Connecting, 0, 8));
    EXPECT_EQ(render_tray_icon(IconKind::Connected, 5, 0), render_tray_icon(IconKind::Connected, 0, 1));
    // A frame past the count wraps around with the phase.
    EXPECT_EQ(render_tray_icon(IconKind::Connecting, 9, 8), render_tray_icon(IconKind::Connecting, 1, 8));
}

TEST(TrayIcons, IconFor) {
    const TrayIcons& icons = rendered();
    struct Row {
        IconKind kind;
        bool animated;
        std::uint64_t frame;
        const IconPixels* expected;
    };
    // Frames wrap at 8, so 8007 gives 7 and 9 gives 1. The kinds without a picture of the wanted
    // sort fall back to Connected: Connecting when still, Off when animated.
    const Row rows[] = {
        {IconKind::Off, false, 5, &icons.off_icon},
        {IconKind::Alert, false, 0, &icons.alert_icon},
        {IconKind::Connected, false, 3, &icons.connected_icon},
        {IconKind::Connecting, false, 0, &icons.connected_icon},
        {IconKind::Connecting, true, 3, &icons.connecting_frames[3]},
        {IconKind::Connecting, true, 8 * 1000 + 7, &icons.connecting_frames[7]},
        {IconKind::Connected, true, 9, &icons.connected_frames[1]},
        {IconKind::Off, true, 2, &icons.connected_frames[2]},
    };
    for (const auto& row : rows) {
        // Compares addresses, not pixels: icon_for has to return a reference into the set itself.
        EXPECT_EQ(&icon_for(icons, row.kind, row.animated, row.frame), row.expected)
            << int(row.kind) << " " << row.animated << " " << row.frame;
    }
}

// Every icon, four times its size, on a light and on a dark background, for a person to look at.
TEST(TrayIcons, PictureOfTheWholeSet) {
    const auto all = all_icons(rendered());
    // A cell is one icon with the gap after it; the extra GAP in width and height is the margin
    // before the first.
    constexpr int SCALE = 4, GAP = 8, CELL = ICON_SIDE * SCALE + GAP;
    const int width = static_cast<int>(all.size()) * CELL + GAP;
    const int height = 2 * CELL + GAP;
    std::vector<std::uint8_t> png(static_cast<std::size_t>(width) * height * 4);
    const std::uint8_t backgrounds[2] = {0xf4, 0x1e};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The bottom margin lies past two whole cells, where y / CELL is 2, so it is held to
            // the second background.
            const int band = std::min(y / CELL, 1);
            std::uint8_t* out = &png[(static_cast<std::size_t>(y) * width + x) * 4];
            out[0] = out[1] = out[2] = backgrounds[band];
            out[3] = 255;
            const int ix = (x - GAP) % CELL, iy = (y - GAP) % CELL;
            const auto index = static_cast<std::size_t>((x - GAP) / CELL);
            // Must come before the pixel lookup: in the left and top margins ix or iy is negative,
            // and index is 0 there because the division truncates towards zero.
            if (x < GAP || y < GAP || ix >= ICON_SIDE * SCALE || iy >= ICON_SIDE * SCALE || index >= all.size()) {
                continue;
            }
            const std::uint8_t* px = all[index].pixels->data() + ((iy / SCALE) * ICON_SIDE + ix / SCALE) * 4;
            for (int ch = 0; ch < 3; ++ch) {
                // Straight alpha over the background: 239 at alpha 140 over 30 gives (33460 +
                // 3450) / 255 = 144.
                out[ch] = static_cast<std::uint8_t>((px[ch] * px[3] + out[ch] * (255 - px[3])) / 255);
            }
        }
    }
    EXPECT_TRUE(testing::write_png(testing::test_output_dir() / "tray-icons.png", width, height, png));
}

}  // namespace
}  // namespace zelv

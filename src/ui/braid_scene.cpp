/*
 * Draws three connection lanes that join at a hub and run on as one trunk to a server.
 * braid_geometry fits the fixed layout to the rectangle, and draw_braid_scene paints it from back
 * to front, so the order of its calls decides what covers what. The mode selects the tone, the cut
 * cable, the moving dots and the badge. Nothing is kept between frames: the dots' places follow
 * from the time passed in.
 */
#include "ui/braid_scene.h"

#include <algorithm>
#include <cmath>

#include "ui/link_kind.h"

namespace zelv {

namespace {

struct Lane {
    LinkKind kind;
    float offset;  // scaled units from the centre
};
// The index in this array also selects the lane's entry in lane_y, lane_boxes, strands and
// lane_colour, so its size must match theirs.
constexpr std::array<Lane, 3> LANES{{{LinkKind::ethernet, -48}, {LinkKind::wifi, 0}, {LinkKind::cellular, 48}}};

Colour tone_of(const Palette& p, unsigned mode) {
    switch (mode) {
        case SCENE_JOINED: return p.good;
        case SCENE_WAITING: return p.warn;
        case SCENE_OFF: return p.text_faint;
        // Covers SCENE_MOVING and any value without a case of its own.
        default: return p.accent;
    }
}

void draw_badge(Painter& p, ImVec2 c, const Palette& palette, unsigned mode) {
    if (mode != SCENE_JOINED && mode != SCENE_WAITING) return;
    // The background disc is 2 units wider in radius than the coloured one, which leaves a ring
    // that sets the badge apart from the server's edge.
    p.circle_fill(c, 13, palette.bg);
    p.circle_fill(c, 11, mode == SCENE_JOINED ? palette.good : palette.warn);
    if (mode == SCENE_WAITING) {
        // Two strokes from the centre, one up and one to the right, form the hands of a clock.
        p.line(c, ImVec2(c.x, c.y - 5.5f), 2, palette.on_accent);
        p.line(c, ImVec2(c.x + 4, c.y), 2, palette.on_accent);
    } else {
        const ImVec2 check[] = {c + ImVec2(-4.6f, 0.3f), c + ImVec2(-1.3f, 3.6f), c + ImVec2(4.8f, -3.4f)};
        p.polyline(check, 2.2f, palette.on_accent);
    }
}

}  // namespace

BraidGeometry braid_geometry(Rect rect) {
    BraidGeometry g;
    // A height of 120 gives 0.8. From 150 up the scene keeps its full size, and below 90 it stops
    // shrinking at 0.6, so a very low rectangle is overdrawn.
    const float s = std::clamp(rect.height() / 150, 0.6f, 1.0f);
    const ImVec2 c = rect.centre();
    g.scale = s;
    for (std::size_t i = 0; i < LANES.size(); ++i) {
        g.lane_y[i] = c.y + LANES[i].offset * s;
        // Each box is 40 scaled units square. Its right edge, 118 left of the centre, is where
        // draw_braid_scene starts the strand, so the two numbers must change together.
        g.lane_boxes[i] = Rect{ImVec2(c.x - 158 * s, g.lane_y[i] - 20 * s), ImVec2(c.x - 118 * s, g.lane_y[i] + 20 * s)};
    }
    g.hub = ImVec2(c.x + 8 * s, c.y);
    g.server = Rect{ImVec2(c.x + 92 * s, c.y - 37 * s), ImVec2(c.x + 154 * s, c.y + 37 * s)};
    g.badge = ImVec2(g.server.max.x - 2, g.server.min.y + 2);
    return g;
}

std::array<ImVec2, 37> cubic_bezier(ImVec2 p0, ImVec2 p1, ImVec2 p2, ImVec2 p3) {
    std::array<ImVec2, 37> out;
    for (std::size_t k = 0; k < out.size(); ++k) {
        // 37 points make 36 steps, so t reaches exactly 0 and 1 and the curve touches both p0 and
        // p3.
        const float t = static_cast<float>(k) / 36, u = 1 - t;
        out[k] = p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
    }
    return out;
}

std::size_t moving_dot_index(std::size_t points, float phase) {
    if (points == 0) return 0;
    // Dropping the whole part makes the dot start over: with 37 points, phase 2.75 becomes 0.75
    // and gives index 27, and phase 1 gives index 0.
    const float f = phase - std::trunc(phase);
    const float at = std::trunc(f * static_cast<float>(points - 1));
    if (!(at >= 0)) return 0;  // negative phases, and NaN
    // The product can round up for a phase just under a whole number, so the index is capped at
    // the last point.
    return std::min(static_cast<std::size_t>(at), points - 1);
}

void draw_moving_dot(Painter& painter, std::span<const ImVec2> points, float phase, Colour colour) {
    if (points.empty()) return;
    const ImVec2 at = points[moving_dot_index(points.size(), phase)];
    painter.circle_fill(at, 5.5f, scaled(colour, 0.25f));
    painter.circle_fill(at, 2.8f, colour);
}

void draw_server_node(Painter& painter, Rect rect, Colour card, Colour tone) {
    painter.rect_fill(rect, 14, card);
    painter.rect_fill(rect, 14, scaled(tone, 0.14f));
    painter.rect_stroke(rect, 14, 1.5f, scaled(tone, 0.7f), StrokeAlign::inside);
    const ImVec2 c = rect.centre();
    const ImVec2 bar_size(0.56f * rect.width(), 0.13f * rect.height());
    // Offsets are shares of the height: at 74 units the bars sit 14.8 apart and are 9.62 high, so
    // they do not touch.
    for (const float dy : {-0.2f, 0.0f, 0.2f}) {
        const Rect bar = Rect::around(ImVec2(c.x, c.y + dy * rect.height()), bar_size);
        painter.rect_fill(bar, 2, scaled(tone, 0.55f));
        painter.circle_fill(ImVec2(bar.max.x - 5, bar.centre().y), 1.4f, card);
    }
}

void draw_braid_scene(Painter& painter, Rect rect, const Palette& palette, unsigned mode, float time) {
    const BraidGeometry g = braid_geometry(rect);
    const float s = g.scale;
    const ImVec2 c = rect.centre();
    const bool off = mode == SCENE_OFF;
    const Colour tone = tone_of(palette, mode);

    // Painted first so that everything else lies on top of the glow.
    draw_glow_ellipse(painter, c.x, c.y, 0.55f * rect.width(), 0.62f * rect.height(), palette.accent_soft);

    std::array<Colour, 3> lane_colour;
    std::array<std::array<ImVec2, 37>, 3> strands;
    for (std::size_t i = 0; i < LANES.size(); ++i) {
        lane_colour[i] = off ? palette.text_faint : kind_colour(LANES[i].kind, palette);
        const float y = g.lane_y[i];
        // The first two control points share the lane's height and the last two the centre's, so
        // each strand leaves its box level and all three enter the hub level.
        strands[i] = cubic_bezier(ImVec2(c.x - 118 * s, y), ImVec2(c.x - 48 * s, y), ImVec2(c.x - 54 * s, c.y), g.hub);
        painter.polyline(strands[i], 3 * s, scaled(lane_colour[i], off ? 0.5f : 0.9f));
    }

    const ImVec2 trunk_end(g.server.min.x, c.y);
    if (off) {
        // The cable stops short of the server and ends in a plug.
        const ImVec2 cut = g.hub + (trunk_end - g.hub) * 0.42f;
        painter.line(g.hub, cut, 5 * s, palette.text_faint);
        painter.rect_fill(Rect::around(ImVec2(cut.x + 4 * s, c.y), ImVec2(10 * s, 14 * s)), 2, palette.text_faint);
    } else {
        painter.line(g.hub, trunk_end, 5 * s, tone);
    }

    // Drawn after the strands and the trunk, so the disc hides where their ends meet.
    painter.circle_fill(g.hub, 6 * s, tone);
    painter.circle_fill(g.hub, 2.6f * s, palette.bg);

    if (mode == SCENE_MOVING) {
        for (std::size_t i = 0; i < LANES.size(); ++i) {
            // One run takes 3.2 units of time, and the lanes are a third of a run apart: at time 0
            // their phases are 0, 1/3 and 2/3.
            draw_moving_dot(painter, strands[i], time / 3.2f + static_cast<float>(i) / 3.0f, lane_colour[i]);
        }
        std::array<ImVec2, 21> trunk;
        // A straight line needs no curve, but draw_moving_dot picks from points, so the trunk is
        // cut into 20 equal steps. Its dot makes two runs in the time a strand's dot makes one.
        for (std::size_t k = 0; k < trunk.size(); ++k) trunk[k] = g.hub + (trunk_end - g.hub) * (static_cast<float>(k) / 20);
        draw_moving_dot(painter, trunk, time / 1.6f, tone);
    }

    // The boxes come after the strands and dots, so they cover the strand ends and a dot that is
    // just setting out.
    for (std::size_t i = 0; i < LANES.size(); ++i) {
        const Rect box = g.lane_boxes[i];
        painter.rect_fill(box, 10, palette.card);
        painter.rect_fill(box, 10, scaled(lane_colour[i], 0.16f));
        painter.rect_stroke(box, 10, 1, scaled(lane_colour[i], 0.45f), StrokeAlign::inside);
        draw_link_kind_icon(painter, box.expanded(-0.22f * box.width()), LANES[i].kind, lane_colour[i]);
    }

    draw_server_node(painter, g.server, palette.card, tone);
    // The badge sits on the server's top right corner and has to be painted after it.
    draw_badge(painter, g.badge, palette, mode);
}

}  // namespace zelv

#pragma once
// The braid scene: three connections on the left whose strands curve into one hub, and a
// trunk from the hub to the server, in the mode the screen is in. Also the empty state with its
// plug illustration. Painted into a rectangle the caller took; no input, nothing kept.
#include <array>
#include <cstddef>
#include <span>

#include "ui/painter.h"
#include "ui/palette.h"
#include "ui/ui.h"

namespace zelv {

// Scene modes. 0 and 2 draw the same picture; 3 is not used and is drawn like 2.
inline constexpr unsigned SCENE_STILL = 0;    // link being made or up
inline constexpr unsigned SCENE_MOVING = 1;   // the same with moving dots
inline constexpr unsigned SCENE_NEUTRAL = 2;  // nothing in progress
inline constexpr unsigned SCENE_JOINED = 4;   // celebration: `good` with a check mark
inline constexpr unsigned SCENE_WAITING = 5;  // waiting for approval: `warn` with a clock
inline constexpr unsigned SCENE_OFF = 6;      // not connected or removed: faint, the cable cut

// Where the scene's parts lie in its rectangle.
struct BraidGeometry {
    float scale = 1;                  // clamp(height / 150, 0.6, 1)
    std::array<float, 3> lane_y{};    // top (ethernet), middle (Wi-Fi), bottom (cellular)
    std::array<Rect, 3> lane_boxes{};
    ImVec2 hub;
    Rect server;
    ImVec2 badge;
};
BraidGeometry braid_geometry(Rect rect);

// A cubic Bezier curve sampled at t = k / 36.
std::array<ImVec2, 37> cubic_bezier(ImVec2 p0, ImVec2 p1, ImVec2 p2, ImVec2 p3);

// The point a moving dot sits on: the fraction of `phase` picks it, stepping without
// interpolation and never reaching the last point.
std::size_t moving_dot_index(std::size_t points, float phase);

// `time` (seconds) only moves the dots of SCENE_MOVING.
void draw_braid_scene(Painter& painter, Rect rect, const Palette& palette, unsigned mode, float time);
void draw_server_node(Painter& painter, Rect rect, Colour card, Colour tone);
void draw_moving_dot(Painter& painter, std::span<const ImVec2> points, float phase, Colour colour);
// A radial halo: the colour at the centre fading to nothing at the ellipse.
void draw_glow_ellipse(Painter& painter, float cx, float cy, float rx, float ry, Colour colour);

// "No connections found yet": the plug illustration in a row of its own and two lines of text.
void draw_no_connections(Ui& ui, const Palette& palette);
void draw_plug_illustration(Painter& painter, Rect rect, const Palette& palette);

}  // namespace zelv

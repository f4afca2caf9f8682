#pragma once
// The one place where drawing meets Dear ImGui: shapes in points with premultiplied colours,
// converted to straight alpha as they are handed to the draw list, and dimmed as ImGui dims
// its own items (by the style's alpha, lowered inside a disabled area). A painter can also record
// every shape it draws, so that tests can check what a widget or a scene drew.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/colour.h"
#include "ui/font_set.h"
#include "ui/geometry.h"

namespace zelv {

// Where a rectangle's stroke lies relative to its edge.
enum class StrokeAlign : std::uint8_t { inside, outside, centred };

struct MeshVertex {
    ImVec2 pos;
    Colour colour;
};

enum class ShapeKind : std::uint8_t {
    rect_fill,
    rect_stroke,
    circle_fill,
    circle_stroke,
    line,
    polyline,
    polygon_fill,
    mesh,
    text,
};

// One drawn shape as the caller described it (before any stroke offset or anti-aliasing).
struct Shape {
    ShapeKind kind = ShapeKind::rect_fill;
    Colour colour;
    Rect rect;                   // rectangles; the laid-out block of a text
    ImVec2 centre;               // circles
    float radius = 0;            // circle radius or corner radius
    float width = 0;             // strokes
    StrokeAlign align = StrokeAlign::centred;
    bool closed = false;         // polylines
    std::vector<ImVec2> points;  // lines (2), polylines, polygons
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
    std::string text;
    FontId font;
    float alpha = 1;  // the dimming it was drawn with (ImGui's style alpha)
};

using ShapeLog = std::vector<Shape>;

class Painter {
public:
    // `fonts` is needed for text only; `log`, when given, receives every shape.
    Painter(ImDrawList* list, const FontSet* fonts, ShapeLog* log = nullptr)
        : list_(list), fonts_(fonts), log_(log) {}

    void rect_fill(Rect r, float corner_radius, Colour c);
    void rect_stroke(Rect r, float corner_radius, float width, Colour c, StrokeAlign align);
    void circle_fill(ImVec2 centre, float radius, Colour c);
    void circle_stroke(ImVec2 centre, float radius, float width, Colour c);
    void line(ImVec2 a, ImVec2 b, float width, Colour c);
    void polyline(std::span<const ImVec2> points, float width, Colour c, bool closed = false);
    void convex_fill(std::span<const ImVec2> points, Colour c);
    // A triangle mesh with per-vertex colours and no texture. Fully transparent vertices keep
    // the hue of `tint` (see transparent_of).
    void mesh(std::span<const MeshVertex> vertices, std::span<const std::uint16_t> indices, Colour tint);
    // One block of text with its top-left at `pos`, wrapped at `wrap_width` when that is
    // positive. Returns the block's rectangle; an empty text or colour draws nothing.
    Rect text(ImVec2 pos, FontId font, Colour c, std::string_view s, float wrap_width = 0);
    // The same for a text the caller has measured already (`size` from measure with the same
    // font and wrap width), so that it is not measured twice.
    Rect measured_text(ImVec2 pos, ImVec2 size, FontId font, Colour c, std::string_view s, float wrap_width = 0);
    // The same with each wrapped line centred in the block's width (a centred paragraph); one
    // text shape per line.
    Rect measured_centred_text(ImVec2 pos, ImVec2 size, FontId font, Colour c, std::string_view s, float wrap_width);
    // The size the text would take, without drawing it.
    ImVec2 measure(FontId font, std::string_view s, float wrap_width = 0) const;

private:
    Shape& record(ShapeKind kind, Colour c);
    // The colour for the draw list, dimmed by the current style alpha.
    static ImU32 drawn(Colour c);

    ImDrawList* list_;
    const FontSet* fonts_;
    ShapeLog* log_;
};

// Colours as Dear ImGui takes them.
ImU32 imgui_colour(Colour c);
ImVec4 imgui_colour_vec(Colour c);

}  // namespace zelv

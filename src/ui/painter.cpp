/*
 * Turns shapes and text into Dear ImGui draw list calls. With a log, a drawing method first stores
 * the caller's own values, then draws. Colours pass through one conversion that also applies the
 * style's alpha, while the log keeps the undimmed colour and that alpha apart. Text is measured
 * first and drawn from the measured size; centred paragraphs are split here and go out line by
 * line through the same text method.
 */
#include "ui/painter.h"

#include <algorithm>

namespace zelv {

namespace {

ImU32 pack(StraightColour s) { return IM_COL32(s.r, s.g, s.b, s.a); }

}  // namespace

ImU32 imgui_colour(Colour c) { return pack(to_straight(c)); }

ImVec4 imgui_colour_vec(Colour c) { return ImGui::ColorConvertU32ToFloat4(imgui_colour(c)); }

// Needs a log, so callers test log_ first. The reference points into a vector that may move when
// it grows: fill in the shape before recording another.
Shape& Painter::record(ShapeKind kind, Colour c) {
    Shape& s = log_->emplace_back();
    s.kind = kind;
    s.colour = c;
    s.alpha = ImGui::GetStyle().Alpha;
    return s;
}

// GetColorU32 multiplies the alpha by the current style's, so this needs a live ImGui context.
// imgui_colour alone does not dim.
ImU32 Painter::drawn(Colour c) { return ImGui::GetColorU32(imgui_colour(c)); }

void Painter::rect_fill(Rect r, float corner_radius, Colour c) {
    if (log_) {
        Shape& s = record(ShapeKind::rect_fill, c);
        s.rect = r;
        s.radius = corner_radius;
    }
    list_->AddRectFilled(r.min, r.max, drawn(c), corner_radius);
}

void Painter::rect_stroke(Rect r, float corner_radius, float width, Colour c, StrokeAlign align) {
    if (log_) {
        Shape& s = record(ShapeKind::rect_stroke, c);
        s.rect = r;
        s.radius = corner_radius;
        s.width = width;
        s.align = align;
    }
    // Dear ImGui centres strokes on the path: move the path by half the width.
    const float shift = align == StrokeAlign::inside ? -width / 2 : align == StrokeAlign::outside ? width / 2 : 0;
    const Rect path = r.expanded(shift);
    list_->AddRect(path.min, path.max, drawn(c), std::max(0.0f, corner_radius + shift), 0, width);
}

void Painter::circle_fill(ImVec2 centre, float radius, Colour c) {
    if (log_) {
        Shape& s = record(ShapeKind::circle_fill, c);
        s.centre = centre;
        s.radius = radius;
    }
    list_->AddCircleFilled(centre, radius, drawn(c));
}

void Painter::circle_stroke(ImVec2 centre, float radius, float width, Colour c) {
    if (log_) {
        Shape& s = record(ShapeKind::circle_stroke, c);
        s.centre = centre;
        s.radius = radius;
        s.width = width;
    }
    // Zero segments lets ImGui choose the number from the radius.
    list_->AddCircle(centre, radius, drawn(c), 0, width);
}

void Painter::line(ImVec2 a, ImVec2 b, float width, Colour c) {
    if (log_) {
        Shape& s = record(ShapeKind::line, c);
        s.points = {a, b};
        s.width = width;
    }
    list_->AddLine(a, b, drawn(c), width);
}

void Painter::polyline(std::span<const ImVec2> points, float width, Colour c, bool closed) {
    if (log_) {
        Shape& s = record(ShapeKind::polyline, c);
        s.points.assign(points.begin(), points.end());
        s.width = width;
        s.closed = closed;
    }
    list_->AddPolyline(points.data(), static_cast<int>(points.size()), drawn(c),
                       closed ? ImDrawFlags_Closed : ImDrawFlags_None, width);
}

// The points must form a convex outline; ImGui's anti-aliased edge also expects them in clockwise
// order.
void Painter::convex_fill(std::span<const ImVec2> points, Colour c) {
    if (log_) {
        Shape& s = record(ShapeKind::polygon_fill, c);
        s.points.assign(points.begin(), points.end());
    }
    list_->AddConvexPolyFilled(points.data(), static_cast<int>(points.size()), drawn(c));
}

// Writes triangles straight into the draw list. Indices count from the mesh's own first vertex,
// and each must be below the number of vertices. An empty mesh is still logged but draws nothing.
void Painter::mesh(std::span<const MeshVertex> vertices, std::span<const std::uint16_t> indices, Colour tint) {
    if (log_) {
        Shape& s = record(ShapeKind::mesh, tint);
        s.vertices.assign(vertices.begin(), vertices.end());
        s.indices.assign(indices.begin(), indices.end());
    }
    if (vertices.empty() || indices.empty()) return;
    // Straight-alpha colours are blended between vertices channel by channel, so a transparent
    // black corner would darken the fade. Keeping the tint's hue changes only the alpha along the
    // way.
    const ImU32 clear = pack(transparent_of(tint));  // alpha 0: nothing to dim
    const ImVec2 uv = list_->_Data->TexUvWhitePixel;  // untextured
    // The reserved counts must match exactly what the loops below write.
    list_->PrimReserve(static_cast<int>(indices.size()), static_cast<int>(vertices.size()));
    // Read this after PrimReserve, which can start a new vertex range and reset the index. With a
    // base of 100, mesh index 2 becomes 102.
    const auto base = static_cast<ImDrawIdx>(list_->_VtxCurrentIdx);
    for (const std::uint16_t i : indices) list_->PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
    // Meshes repeat a few colours over many vertices: convert each run once.
    Colour last = tint;
    ImU32 last_drawn = drawn(tint);
    for (const MeshVertex& v : vertices) {
        // Transparent vertices leave `last` alone, so a mesh that alternates between one solid
        // colour and transparency still converts the solid one only once.
        if (v.colour.a == 0) {
            list_->PrimWriteVtx(v.pos, uv, clear);
            continue;
        }
        if (!(v.colour == last)) {
            last = v.colour;
            last_drawn = drawn(last);
        }
        list_->PrimWriteVtx(v.pos, uv, last_drawn);
    }
}

ImVec2 Painter::measure(FontId font, std::string_view s, float wrap_width) const {
    const ImFont* f = fonts_->get(font);
    // FLT_MAX means that no width cuts the text short; a wrap width of 0 turns wrapping off in
    // ImGui.
    return f->CalcTextSizeA(font.size, FLT_MAX, wrap_width > 0 ? wrap_width : 0.0f, s.data(), s.data() + s.size());
}

Rect Painter::text(ImVec2 pos, FontId font, Colour c, std::string_view s, float wrap_width) {
    return measured_text(pos, measure(font, s, wrap_width), font, c, s, wrap_width);
}

// Trusts `size` without checking it. An empty text returns its block too, so callers can go on
// placing things below it, but it is neither logged nor drawn.
Rect Painter::measured_text(ImVec2 pos, ImVec2 size, FontId font, Colour c, std::string_view s, float wrap_width) {
    const Rect block = Rect::from_size(pos, size);
    if (s.empty()) return block;
    if (log_) {
        Shape& shape = record(ShapeKind::text, c);
        shape.rect = block;
        shape.text.assign(s);
        shape.font = font;
    }
    list_->AddText(fonts_->get(font), font.size, pos, drawn(c), s.data(), s.data() + s.size(),
                   wrap_width > 0 ? wrap_width : 0.0f);
    return block;
}

Rect Painter::measured_centred_text(ImVec2 pos, ImVec2 size, FontId font, Colour c, std::string_view s,
                                    float wrap_width) {
    const Rect block = Rect::from_size(pos, size);
    const ImFont* f = fonts_->get(font);
    // ImGui's wrapping wants the size relative to the loaded font: drawing at 14 from a font
    // loaded at 28 gives 0.5.
    const float scale = font.size / f->FontSize;
    const char* at = s.data();
    const char* const end = s.data() + s.size();
    float y = pos.y;
    // Lines break where ImGui's own wrapping breaks them; the blanks after a break are skipped.
    while (at < end) {
        const char* eol = wrap_width > 0 ? f->CalcWordWrapPositionA(scale, at, end, wrap_width) : end;
        if (eol == at) {  // too narrow for one word: one character a line, as ImGui does
            unsigned int ch = 0;
            // At least one byte is consumed, so the loop always moves forward.
            eol = at + std::max(1, ImTextCharFromUtf8(&ch, at, end));
        }
        // The wrap position can lie beyond a line break, and without wrapping it is the end of the
        // text, so the piece is cut at the first newline.
        const char* newline = std::find(at, eol, '\n');
        // Blanks at the end of a line are dropped before measuring; counted in, they would push
        // the line left of centre.
        std::string_view line(at, static_cast<std::size_t>(newline - at));
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
        const ImVec2 line_size = measure(font, line);
        measured_text(ImVec2(pos.x + (size.x - line_size.x) / 2, y), line_size, font, c, line);
        // An empty line draws nothing but still moves down by one line, so "a\n\nb" keeps its
        // blank line.
        y += font.size;
        at = newline;
        while (at < end && (*at == ' ' || *at == '\t')) ++at;
        // Only one newline is skipped, so a second one makes an empty line of its own.
        if (at < end && *at == '\n') ++at;
    }
    return block;
}

}  // namespace zelv

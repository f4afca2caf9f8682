/*
 * Paints Dear ImGui draw lists into an RGBA image on the CPU. rasterise walks the draw commands in
 * order, cuts each clip rectangle to the canvas and passes fixed-point vertices to triangle, which
 * tests pixel centres, samples the texture and blends into a float canvas. Coverage is decided in
 * integers; colour stays in float until the canvas is rounded to bytes at the end. The list order
 * must be kept, because later triangles blend over earlier ones.
 */
#include "support/ui/rasterise.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zelv::testing {

namespace {

// Grid steps per pixel that positions are snapped to. It has to stay even, since pixel centres lie
// at SUBPIXEL / 2.
constexpr int SUBPIXEL = 256;

struct Vertex {
    std::int64_t x, y;  // in 1/256 pixel
    // Fractions of the texture: triangle multiplies them by its width and height before sampling.
    float u, v;
    std::array<float, 4> colour;
};

// Rows run from the top, three floats a pixel. No alpha is kept, as the background is opaque and
// stays so.
struct Canvas {
    int width, height;
    std::vector<float> rgb;
};

// Bilinear, clamped at the edges. Texture coordinates come in texels, in double: the atlas is
// packed differently on the two builds (their qsort orders equal glyphs differently), so the
// same glyph sits at other coordinates, and only this precision keeps its pixels the same.
std::array<float, 4> sample(const Texture& t, double tx, double ty) {
    // Texel centres lie at half coordinates: tx = 0.5 gives fx = 0 and takes texel 0 alone, tx =
    // 1.0 gives 0.5 and mixes texels 0 and 1 equally.
    const double fx = tx - 0.5, fy = ty - 0.5;
    const double x0f = std::floor(fx), y0f = std::floor(fy);
    const auto ax = static_cast<float>(fx - x0f), ay = static_cast<float>(fy - y0f);
    const int x0 = static_cast<int>(x0f), y0 = static_cast<int>(y0f);
    std::array<float, 4> out{};
    for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
            const int x = std::clamp(x0 + dx, 0, t.width - 1);
            const int y = std::clamp(y0 + dy, 0, t.height - 1);
            const float w = (dx ? ax : 1 - ax) * (dy ? ay : 1 - ay);
            const std::uint8_t* p = t.rgba + (static_cast<std::size_t>(y) * t.width + x) * 4;
            for (int c = 0; c < 4; ++c) out[c] += w * p[c] / 255.0f;
        }
    }
    return out;
}

// Twice the signed area of a, b and the point, positive when the point is to the right of the way
// from a to b on a screen with y downwards: (0,0), (256,0) and (0,256) give 65536.
std::int64_t edge(const Vertex& a, const Vertex& b, std::int64_t px, std::int64_t py) {
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// Pixels on an edge belong to one triangle only: the one for which it is a top or left edge.
bool top_left(const Vertex& a, const Vertex& b) {
    // Holds only for the positive winding that triangle sets up first: there a top edge runs
    // rightwards and a left edge runs upwards.
    const std::int64_t dx = b.x - a.x, dy = b.y - a.y;
    return (dy == 0 && dx > 0) || dy < 0;
}

// clip is left, top, right and bottom, the last two exclusive. It must lie inside the canvas, as
// the write to rgb has no bounds check of its own.
void triangle(Canvas& canvas, const Texture& tex, Vertex v0, Vertex v1, Vertex v2, const std::array<int, 4>& clip) {
    std::int64_t area = edge(v0, v1, v2.x, v2.y);
    if (area == 0) return;
    if (area < 0) {
        // Swapping two corners flips the sign, so both windings are painted and a point inside has
        // three values of zero or more.
        std::swap(v1, v2);
        area = -area;
    }
    const auto lo = [](std::int64_t a, std::int64_t b, std::int64_t c) { return std::min({a, b, c}); };
    const auto hi = [](std::int64_t a, std::int64_t b, std::int64_t c) { return std::max({a, b, c}); };
    const int x0 = std::max(clip[0], static_cast<int>(lo(v0.x, v1.x, v2.x) / SUBPIXEL));
    const int y0 = std::max(clip[1], static_cast<int>(lo(v0.y, v1.y, v2.y) / SUBPIXEL));
    const int x1 = std::min(clip[2], static_cast<int>(hi(v0.x, v1.x, v2.x) / SUBPIXEL) + 1);
    const int y1 = std::min(clip[3], static_cast<int>(hi(v0.y, v1.y, v2.y) / SUBPIXEL) + 1);
    const bool tl0 = top_left(v1, v2), tl1 = top_left(v2, v0), tl2 = top_left(v0, v1);
    const double inv = 1.0 / static_cast<double>(area);
    // Untextured shapes sample the atlas's white pixel at every vertex: once is enough.
    const bool flat_uv = v0.u == v1.u && v0.u == v2.u && v0.v == v1.v && v0.v == v2.v;
    const std::array<float, 4> flat_texel =
        flat_uv ? sample(tex, double(v0.u) * tex.width, double(v0.v) * tex.height) : std::array<float, 4>{};
    for (int y = y0; y < y1; ++y) {
        const std::int64_t py = static_cast<std::int64_t>(y) * SUBPIXEL + SUBPIXEL / 2;
        for (int x = x0; x < x1; ++x) {
            const std::int64_t px = static_cast<std::int64_t>(x) * SUBPIXEL + SUBPIXEL / 2;
            // w0 is the weight of v0, taken from the edge opposite it, and likewise for the
            // others. The three add up to area, so b0, b1 and b2 add up to 1.
            const std::int64_t w0 = edge(v1, v2, px, py), w1 = edge(v2, v0, px, py), w2 = edge(v0, v1, px, py);
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            if ((w0 == 0 && !tl0) || (w1 == 0 && !tl1) || (w2 == 0 && !tl2)) continue;
            const auto b0 = static_cast<float>(w0 * inv), b1 = static_cast<float>(w1 * inv),
                       b2 = static_cast<float>(w2 * inv);
            std::array<float, 4> texel = flat_texel;
            if (!flat_uv) {
                // Relative to the first vertex, so that where the glyph sits in the atlas does
                // not change the weights.
                const double bu = w1 * inv, bv = w2 * inv;
                const double tx = (v0.u + bu * (double(v1.u) - v0.u) + bv * (double(v2.u) - v0.u)) * tex.width;
                const double ty = (v0.v + bu * (double(v1.v) - v0.v) + bv * (double(v2.v) - v0.v)) * tex.height;
                texel = sample(tex, tx, ty);
            }
            std::array<float, 4> src;
            for (int c = 0; c < 4; ++c) src[c] = (b0 * v0.colour[c] + b1 * v1.colour[c] + b2 * v2.colour[c]) * texel[c];
            float* dst = &canvas.rgb[(static_cast<std::size_t>(y) * canvas.width + x) * 3];
            for (int c = 0; c < 3; ++c) dst[c] = src[c] * src[3] + dst[c] * (1 - src[3]);
        }
    }
}

Vertex convert(const ImDrawVert& v, ImVec2 origin) {
    Vertex out{std::llround((v.pos.x - origin.x) * SUBPIXEL), std::llround((v.pos.y - origin.y) * SUBPIXEL), v.uv.x, v.uv.y, {}};
    // Takes the bytes from the lowest up, which is red first in ImGui's default packing.
    for (int c = 0; c < 4; ++c) out.colour[c] = static_cast<float>((v.col >> (8 * c)) & 0xff) / 255.0f;
    return out;
}

}  // namespace

Image rasterise(const ImDrawData& data, const Texture& texture) {
    Canvas canvas{static_cast<int>(data.DisplaySize.x), static_cast<int>(data.DisplaySize.y), {}};
    canvas.rgb.assign(static_cast<std::size_t>(canvas.width) * canvas.height * 3, 0.0f);
    const ImVec2 origin = data.DisplayPos;
    for (int l = 0; l < data.CmdListsCount; ++l) {
        const ImDrawList& list = *data.CmdLists[l];
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback) continue;
            // Like glScissor: the clip rectangle truncated to whole pixels.
            const std::array<int, 4> clip{
                std::max(0, static_cast<int>(cmd.ClipRect.x - origin.x)),
                std::max(0, static_cast<int>(cmd.ClipRect.y - origin.y)),
                std::min(canvas.width, static_cast<int>(cmd.ClipRect.z - origin.x)),
                std::min(canvas.height, static_cast<int>(cmd.ClipRect.w - origin.y))};
            for (unsigned i = 0; i + 2 < cmd.ElemCount; i += 3) {
                const auto at = [&](unsigned k) {
                    // Indices count from the command's VtxOffset, so it has to be added to reach
                    // the right vertex in the list.
                    return convert(list.VtxBuffer[static_cast<int>(cmd.VtxOffset + list.IdxBuffer[static_cast<int>(cmd.IdxOffset + i + k)])], origin);
                };
                triangle(canvas, texture, at(0), at(1), at(2), clip);
            }
        }
    }
    Image image{canvas.width, canvas.height, {}};
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    for (std::size_t p = 0; p < static_cast<std::size_t>(image.width) * image.height; ++p) {
        for (int c = 0; c < 3; ++c) {
            // Adding 0.5 before the cast rounds to nearest: 0.5 becomes 128 rather than 127.
            image.rgba[p * 4 + c] = static_cast<std::uint8_t>(std::clamp(canvas.rgb[p * 3 + c], 0.0f, 1.0f) * 255.0f + 0.5f);
        }
        image.rgba[p * 4 + 3] = 255;
    }
    return image;
}

}  // namespace zelv::testing

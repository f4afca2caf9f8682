#pragma once
// A small software rasteriser for Dear ImGui's draw data, so that tests can look at a frame
// without a GPU. Integer edge tests on a fixed sub-pixel grid make the pixels the same on
// every build.
#include <cstdint>
#include <span>
#include <vector>

#include <imgui.h>

namespace zelv::testing {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // straight alpha, opaque
};

// The one texture Dear ImGui draws with: the font atlas, RGBA.
struct Texture {
    const std::uint8_t* rgba = nullptr;
    int width = 0;
    int height = 0;
};

// Paints the draw lists over a black canvas of the display's size, blending like the OpenGL
// renderer (straight alpha, source over).
Image rasterise(const ImDrawData& data, const Texture& texture);

}  // namespace zelv::testing

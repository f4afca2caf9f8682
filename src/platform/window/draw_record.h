#pragma once
// What the last drawn frame held, so that a frame identical to it is not drawn again: at rest
// the window program asks for a frame every 250 ms, and most of them show what is already on
// the screen. Drawing them would cost the GPU (or, in software, the CPU) for nothing.
#include <imgui.h>

#include <vector>

namespace zelv::platform {

class DrawRecord {
public:
    // Records the frame; true when it differs from the one recorded before (or is the first).
    bool changed(const ImDrawData& data);
    // The next frame counts as changed whatever it holds (the font texture was replaced).
    void forget() { last_.clear(); }

private:
    std::vector<unsigned char> last_, now_;
};

}  // namespace zelv::platform

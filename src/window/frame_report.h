#pragma once
// A test aid, off unless a test asks for it: when ZELV_FRAME_REPORT names a file at start,
// the window program appends to it, after every frame, the frame's number and start time and,
// whenever they changed, the accessible nodes the frame drew. Tests of the real program
// follow the window through it from outside; without the variable nothing is written.
#include <functional>
#include <string>
#include <string_view>

#include "core/clock.h"
#include "platform/window/runner.h"
#include "ui/access.h"
#include "window/app_window.h"

namespace zelv {

inline constexpr std::string_view FRAME_REPORT_VARIABLE = "ZELV_FRAME_REPORT";

// One line per node: "node ROLE NAME", with " = VALUE" when a field shows text. Line breaks
// in names and values become spaces, so every node is one line.
std::string access_lines(const AccessRecord& record);

// Wraps the window's frame update and reports each frame through `append`, one call per
// frame:
//   frame N MS      N counted from 0, MS the frame's start in ms since the report began
//   nodes N         when the nodes differ from the last ones reported: their lines, then
//   ...
//   end
class FrameReport final : public platform::WindowClient {
public:
    using Append = std::function<void(std::string_view)>;
    FrameReport(AppWindow& window, const Clock& clock, Append append);

    void build_fonts(float scale) override { window_.build_fonts(scale); }
    void frame(platform::WindowHost& host) override;

private:
    AppWindow& window_;
    const Clock& clock_;
    Append append_;
    SteadyTime start_;
    long frames_ = 0;
    std::string last_nodes_;
};

}  // namespace zelv

#pragma once
// The window program's frame report (ZELV_FRAME_REPORT) as a check reads it: every frame's
// number and start time, and the nodes of the last complete node list.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelv::check {

struct ReportedFrame {
    long number = 0;
    long ms = 0;  // since the report began
};

struct FrameLog {
    std::vector<ReportedFrame> frames;
    std::vector<std::string> nodes;  // "ROLE NAME" or "ROLE NAME = VALUE"

    bool has(std::string_view node) const;
    // Some node begins with this text.
    bool has_prefix(std::string_view start) const;
    // `first` directly followed by `second`.
    bool has_pair(std::string_view first, std::string_view second) const;
    std::string nodes_text() const;  // for failure messages
};

// A block still being written (no "end" yet) is left for the next read.
FrameLog read_frame_log(std::string_view text);

// Gaps between the start times of consecutive frames from frame `first` on.
struct FrameGaps {
    long frames = 0;
    long longest_ms = 0;
    double mean_ms = 0;
};
FrameGaps frame_gaps(const FrameLog& log, long first);

}  // namespace zelv::check

/*
 * Parses the window's text report into a list of frame times and the nodes of the last complete
 * block, then answers questions about them. read_frame_log can run while the report is still
 * growing, so it ignores an unfinished last line and an unfinished block. The FrameLog queries
 * look only at that last block, while frame_gaps uses the whole list of frames.
 */
#include "frame_log.h"

#include <algorithm>
#include <cstdlib>

namespace zelv::check {

namespace {

constexpr std::string_view FRAME = "frame ";
constexpr std::string_view NODES = "nodes ";
// The closing space matters: without it this would also match the "nodes " header.
constexpr std::string_view NODE = "node ";

bool starts_with(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

}  // namespace

bool FrameLog::has(std::string_view node) const { return std::find(nodes.begin(), nodes.end(), node) != nodes.end(); }

bool FrameLog::has_prefix(std::string_view start) const {
    return std::any_of(nodes.begin(), nodes.end(), [&](const std::string& n) { return starts_with(n, start); });
}

bool FrameLog::has_pair(std::string_view first, std::string_view second) const {
    // Written as i + 1 < size because size() - 1 would wrap around on an empty list.
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
        if (nodes[i] == first && nodes[i + 1] == second) return true;
    }
    return false;
}

std::string FrameLog::nodes_text() const {
    std::string out;
    for (const std::string& n : nodes) out += "  " + n + "\n";
    return out.empty() ? "  (no nodes reported)\n" : out;
}

FrameLog read_frame_log(std::string_view text) {
    FrameLog log;
    std::vector<std::string> block;
    bool in_block = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) break;  // a line still being written
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (starts_with(line, FRAME)) {
            const std::string fields(line.substr(FRAME.size()));
            char* rest = nullptr;
            // strtol leaves `rest` just past the first number, so the second call reads on from
            // there: "frame 12 340" gives number 12 at 340 ms.
            const long number = std::strtol(fields.c_str(), &rest, 10);
            log.frames.push_back({number, std::strtol(rest, nullptr, 10)});
        } else if (starts_with(line, NODES)) {
            // A new header throws away a block that never reached its "end".
            block.clear();
            in_block = true;
        } else if (in_block && starts_with(line, NODE)) {
            block.emplace_back(line.substr(NODE.size()));
        } else if (in_block && line == "end") {
            // Only "end" replaces the nodes, so a half-written block leaves the previous one
            // standing.
            log.nodes = std::move(block);
            block.clear();
            in_block = false;
        }
    }
    return log;
}

// Measures the time between neighbouring frames from number `first` on; the step into the first
// kept frame is not counted. Kept frames at 116, 150 and 166 ms give gaps of 34 and 16: longest
// 34, mean 25, and `frames` is 2 because it counts gaps. With fewer than two kept frames the mean
// is not computed, which avoids dividing by zero.
FrameGaps frame_gaps(const FrameLog& log, long first) {
    FrameGaps gaps;
    std::optional<long> previous;
    long total = 0;
    for (const ReportedFrame& f : log.frames) {
        if (f.number < first) continue;
        if (previous) {
            const long gap = f.ms - *previous;
            gaps.longest_ms = std::max(gaps.longest_ms, gap);
            total += gap;
            ++gaps.frames;
        }
        previous = f.ms;
    }
    if (gaps.frames > 0) gaps.mean_ms = static_cast<double>(total) / static_cast<double>(gaps.frames);
    return gaps;
}

}  // namespace zelv::check

/*
 * Runs the wrapped window's frame, then turns what it drew into text and passes it on in a single
 * append. The node text of the last reported change is kept, so an unchanged screen costs one line
 * per frame.
 */
#include "window/frame_report.h"

#include <chrono>
#include <utility>

namespace zelv {

namespace {

std::string_view role_word(Role role) {
    switch (role) {
        case Role::button: return "button";
        case Role::label: return "label";
        case Role::field: return "field";
        case Role::link: return "link";
        case Role::choice: return "choice";
    }
    return "label";
}

void append_one_line(std::string& out, std::string_view text) {
    for (const char c : text) out += (c == '\n' || c == '\r') ? ' ' : c;
}

}  // namespace

std::string access_lines(const AccessRecord& record) {
    std::string out;
    for (const AccessNode& node : record.nodes()) {
        out += "node ";
        out += role_word(node.role);
        out += ' ';
        append_one_line(out, node.name);
        if (!node.value.empty()) {
            out += " = ";
            append_one_line(out, node.value);
        }
        out += '\n';
    }
    return out;
}

FrameReport::FrameReport(AppWindow& window, const Clock& clock, Append append)
    : window_(window), clock_(clock), append_(std::move(append)), start_(clock.now()) {}

void FrameReport::frame(platform::WindowHost& host) {
    // Read before the inner frame runs, so the time is the frame's start and leaves out the
    // drawing.
    const auto started = std::chrono::duration_cast<Millis>(clock_.now() - start_).count();
    window_.frame(host);
    const long number = frames_++;
    std::string out = "frame " + std::to_string(number) + ' ' + std::to_string(started) + '\n';
    std::string nodes = access_lines(window_.ui().access());
    // `last_nodes_` starts empty, so a first frame without nodes would look unchanged; the test
    // for 0 makes it report its empty block too.
    if (number == 0 || nodes != last_nodes_) {
        out += "nodes " + std::to_string(number) + '\n' + nodes + "end\n";
        last_nodes_ = std::move(nodes);
    }
    append_(out);
}

}  // namespace zelv

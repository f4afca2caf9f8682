// The test aid that reports each frame of the real window to a file.
#include "window/frame_report.h"

#include <gtest/gtest.h>

#include "window_rig.h"

namespace zelv {
namespace {

using namespace std::chrono_literals;

// Draws through a FrameReport instead of directly through the window, and keeps each report as one
// string. The report's callback holds a pointer to this rig, so the rig must stay where it was
// built.
struct ReportRig : testing::WindowRig {
    std::vector<std::string> reports;
    FrameReport report{*window, clock, [this](std::string_view lines) { reports.emplace_back(lines); }};

    void report_frame() {
        ImGui::GetIO().DisplaySize = display;
        ImGui::GetIO().DeltaTime = 1.0f / 60;
        ImGui::NewFrame();
        // Has to lie between NewFrame and Render, as the report draws the window's frame and then
        // reads what was drawn.
        report.frame(host);
        ImGui::Render();
    }
};

// The frame line gives the number and the milliseconds since the first frame. The number after
// "nodes" is that of the frame they belong to, not how many there are, and the block closes with
// "end". A frame with the same nodes as before writes just its first line.
TEST(FrameReport, EveryFrameWithItsTimeAndTheNodesWhenTheyChange) {
    ReportRig rig;
    rig.app().status.has_key = true;  // the main view
    rig.report_frame();
    ASSERT_EQ(rig.reports.size(), 1u);
    EXPECT_EQ(rig.reports[0].rfind("frame 0 0\nnodes 0\n", 0), 0u) << rig.reports[0];
    EXPECT_NE(rig.reports[0].find("\nnode button Connect\n"), std::string::npos) << rig.reports[0];
    EXPECT_EQ(rig.reports[0].substr(rig.reports[0].size() - 4), "end\n");

    rig.clock.advance(250ms);
    rig.report_frame();
    EXPECT_EQ(rig.reports[1], "frame 1 250\n") << "nothing changed";

    rig.clock.advance(250ms);
    // Changes what is drawn, so that the third report has to list the nodes again.
    rig.app().apply_invite("zelv://pair/pair.example:7400/ABCD-EFGH");
    rig.report_frame();
    EXPECT_EQ(rig.reports[2].rfind("frame 2 500\nnodes 2\n", 0), 0u) << rig.reports[2];
    EXPECT_NE(rig.reports[2].find("\nnode label Your invitation\nnode label pair.example:7400\n"), std::string::npos) << rig.reports[2];
}

// A reader of the report can go line by line, because each break character in a name or value
// becomes a space: "a\r\nb" gives two spaces. Without a value the " = " is left out too.
TEST(FrameReport, EachNodeIsOneLine) {
    AccessRecord record;
    record.add(AccessNode{.id = 1, .role = Role::field, .name = "Two\nlines", .value = "a\r\nb"});
    record.add(AccessNode{.id = 2, .role = Role::link, .name = "Read the terms"});
    EXPECT_EQ(access_lines(record), "node field Two lines = a  b\nnode link Read the terms\n");
}

}  // namespace
}  // namespace zelv

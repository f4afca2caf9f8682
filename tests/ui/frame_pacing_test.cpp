// When the Ui asks for its next frame: soon while something moves, when a tooltip's rest ends,
// when a text cursor blinks or a press waits; never while nothing is due.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "support/ui/harness.h"
#include "ui/kit.h"

namespace zelv {
namespace {

using testing::UiHarness;

TEST(FramePacing, NextFrameOnlyWhenSomethingIsDue) {
    UiHarness h;
    h.record_shapes(true);
    std::string text;
    int clicks = 0;
    h.show([&](Ui& ui, const Palette& p) {
        draw_heading(ui, "title", "Nothing moves", semi(16), p.text);
        clicks += draw_button(ui, p, "button", "Button", ButtonStyle::Primary, 0).clicked;
        draw_about_row(ui, p, "about", "Row", "Explained.");
        draw_text_field(ui, p, "field", text, {.name = "Field"});
    });
    h.frames(2);
    EXPECT_EQ(h.ui().next_frame_in(), std::nullopt) << "at rest";

    // Taken before the pointer moves, this is the moment from which the tooltip's rest is counted.
    const double arrived = h.now();
    h.hover("About Row");
    EXPECT_DOUBLE_EQ(*h.ui().next_frame_in(), TOOLTIP_DELAY) << "the rest starts";
    h.advance(0.1);
    // Read after the clock moves and before the frame runs, so it is the time that the frame works
    // with.
    const double now = h.now();
    h.frame();
    EXPECT_NEAR(*h.ui().next_frame_in(), TOOLTIP_DELAY - (now - arrived), 1e-9) << "what is left of the rest";
    // Advancing by exactly the requested wait must be enough. If the frame fell just short of the
    // delay, it would ask for yet another one.
    h.advance(*h.ui().next_frame_in());
    h.frame();
    EXPECT_EQ(h.ui().next_frame_in(), std::nullopt) << "the tooltip shows: nothing more is due";
    EXPECT_TRUE(std::any_of(h.shapes().begin(), h.shapes().end(), [](const Shape& s) { return s.text == "Explained."; }));

    h.hover("Button");
    EXPECT_EQ(h.ui().next_frame_in(), ANIMATION_FRAME) << "the hover fade moves";
    h.frames(10);
    EXPECT_EQ(h.ui().next_frame_in(), std::nullopt) << "the fade is done";

    // With the pointer on an empty spot and the fade finished, the queued press is the one reason
    // left for a frame.
    h.move_to(ImVec2(470, 630));
    h.frames(10);
    // The press is stored by widget id and carried out when that widget is next drawn, so the
    // click is counted only after the frame below.
    h.ui().press_next_frame(h.node("Button")->id);
    EXPECT_EQ(h.ui().next_frame_in(), 0) << "a press waits for its frame";
    h.frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(h.ui().next_frame_in(), std::nullopt);

    ASSERT_TRUE(h.tab_to("Field"));
    const std::optional<double> blink = h.ui().next_frame_in();
    ASSERT_TRUE(blink.has_value()) << "the text cursor blinks";
    EXPECT_GT(*blink, 0);
    // ImGui's text cursor repeats every 1.2 seconds, so the next change cannot be further away
    // than that.
    EXPECT_LE(*blink, 1.2);
}

}  // namespace
}  // namespace zelv

// The input queue hands each frame the input up to the second change of one button or key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window/input_queue.h"

namespace zelv::platform {
namespace {

// Buttons count up from 0 and keys start at FIRST_KEY_CONTROL, so one int names either kind and a
// key cannot be taken for a button.
constexpr int LEFT = 0, RIGHT = 1, TAB = FIRST_KEY_CONTROL + 9;

struct Case {
    const char* reason;
    std::vector<std::pair<int, std::string>> input;  // control, event
    std::vector<std::vector<std::string>> frames;    // what each frame gets
};

// A frame ends just before the second change of a control, and what stands behind that change
// waits too, so the order holds. In the last but one case "tab down" and "down" fill frame one;
// "tab up" is TAB's second change and opens frame two, which also takes LEFT's "up"; the next "tab
// down" is again a second change and opens frame three.
TEST(InputQueue, EachFrameTakesOneChangePerButtonOrKey) {
    const Case cases[] = {
        {"press and release of one button: two frames", {{LEFT, "down"}, {LEFT, "up"}}, {{"down"}, {"up"}}},
        {"two buttons change in one frame", {{LEFT, "left down"}, {RIGHT, "right down"}}, {{"left down", "right down"}}},
        {"moves stay in order around the buttons",
         {{NO_CONTROL, "move 1"}, {LEFT, "down"}, {NO_CONTROL, "move 2"}, {LEFT, "up"}, {NO_CONTROL, "char"}},
         {{"move 1", "down", "move 2"}, {"up", "char"}}},
        {"a double click: four frames",
         {{LEFT, "down"}, {LEFT, "up"}, {LEFT, "down"}, {LEFT, "up"}},
         {{"down"}, {"up"}, {"down"}, {"up"}}},
        {"a key tapped twice, a button in between",
         {{TAB, "tab down"}, {LEFT, "down"}, {TAB, "tab up"}, {LEFT, "up"}, {TAB, "tab down"}},
         {{"tab down", "down"}, {"tab up", "up"}, {"tab down"}}},
        {"input that changes nothing never waits",
         {{NO_CONTROL, "wheel"}, {NO_CONTROL, "wheel"}, {NO_CONTROL, "focus"}},
         {{"wheel", "wheel", "focus"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        InputQueue<std::string> queue;
        for (const auto& [control, event] : c.input) queue.push(control, event);
        std::vector<std::vector<std::string>> frames;
        // The loop ends only once the queue is empty, so each release_frame must hand out at least
        // one event or the test would never finish.
        while (!queue.empty()) {
            frames.emplace_back();
            queue.release_frame([&](const std::string& e) { frames.back().push_back(e); });
        }
        EXPECT_EQ(frames, c.frames);
    }
}

TEST(InputQueue, InputArrivingBetweenFramesJoinsTheRest) {
    InputQueue<std::string> queue;
    queue.push(LEFT, "down");
    queue.push(LEFT, "up");
    std::vector<std::string> got;
    queue.release_frame([&](const std::string& e) { got.push_back(e); });
    // "up" is still waiting here. RIGHT is another control, so the second frame takes both, the
    // older event first.
    queue.push(RIGHT, "right down");
    queue.release_frame([&](const std::string& e) { got.push_back(e); });
    EXPECT_EQ(got, (std::vector<std::string>{"down", "up", "right down"}));
    EXPECT_TRUE(queue.empty());
}

}  // namespace
}  // namespace zelv::platform

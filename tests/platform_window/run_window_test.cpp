// A window that cannot be opened is an error the caller can show, not a crash.
#include <gtest/gtest.h>

#include "platform/window/runner.h"
#include "support/helper_program.h"

namespace zelv::platform {
namespace {

class NoFrames final : public WindowClient {
public:
    void build_fonts(float) override { ADD_FAILURE() << "fonts built without a window"; }
    void frame(WindowHost&) override { ADD_FAILURE() << "a frame without a window"; }
};

#ifndef _WIN32
TEST(RunWindow, WithoutADisplayReturnsTheReason) {
    const testing::ScopedEnv no_display{{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}};
    NoFrames client;
    const Outcome done = run_window("Zelvane", WindowOptions{"Zelvane", "Zelvane", {440, 820}, {380, 560}}, client);
    ASSERT_FALSE(done);
    const std::string text = done.error().to_string();
    EXPECT_EQ(text.rfind("running the window: starting GLFW: ", 0), 0u) << text;
}
#endif

}  // namespace
}  // namespace zelv::platform

#include "platform/child_process.h"

#include <gtest/gtest.h>

#include "support/helper_program.h"

namespace zelv {
namespace {

using namespace std::chrono_literals;
using platform::ChildProcess;

TEST(ChildProcess, WaitWithALimitGivesUpWhileTheChildRunsAndTakesTheExitCodeAfter) {
    auto child = ChildProcess::start(testing::helper_program("lock_holder"), {"wait"});
    ASSERT_TRUE(child) << child.error().to_string();
    ASSERT_EQ(child->read_line(), "ready");
    const auto running = child->wait_for(50ms);
    ASSERT_TRUE(running) << running.error().to_string();
    EXPECT_FALSE(*running);

    child->close_input();  // the helper ends at the end of its input
    const auto ended = child->wait_for(60s);
    ASSERT_TRUE(ended) << ended.error().to_string();
    EXPECT_EQ(*ended, 0);
    EXPECT_FALSE(child->wait_for(0ms));  // waited for once already
}

}  // namespace
}  // namespace zelv

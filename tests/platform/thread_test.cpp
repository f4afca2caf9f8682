#include "platform/thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace zelv {
namespace {

TEST(SpawnThread, RunsTheBodyOnAThreadCarryingTheName) {
    // The long one must not be refused by a system that keeps only 15 bytes.
    for (const std::string name : {"zelv-poll", "zelv-a-much-longer-name"}) {
        std::mutex mutex;
        std::condition_variable done;
        std::optional<std::string> seen;
        ASSERT_TRUE(platform::spawn_thread(name, [&] {
            std::string got = platform::current_thread_name();
            std::lock_guard lock(mutex);
            seen = std::move(got);
            done.notify_one();
        }, 1).ok());
        std::unique_lock lock(mutex);
        ASSERT_TRUE(done.wait_for(lock, std::chrono::seconds(30), [&] { return seen.has_value(); }));
        EXPECT_EQ(seen->substr(0, 15), name.substr(0, 15));
    }
}

}  // namespace
}  // namespace zelv

#include "platform/thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

namespace zelv {
namespace {

TEST(SpawnThread, RunsTheBodyOnAThreadCarryingTheName) {
    // What the detached thread touches lives as long as it does: it may still be inside the
    // unlock when the test moves on.
    struct Seen {
        std::mutex mutex;
        std::condition_variable done;
        std::optional<std::string> name;
    };
    // The long one must not be refused by a system that keeps only 15 bytes.
    for (const std::string name : {"zelv-poll", "zelv-a-much-longer-name"}) {
        auto seen = std::make_shared<Seen>();
        ASSERT_TRUE(platform::spawn_thread(
                        name,
                        [seen] {
                            std::string got = platform::current_thread_name();
                            std::lock_guard lock(seen->mutex);
                            seen->name = std::move(got);
                            seen->done.notify_one();
                        },
                        1)
                        .ok());
        std::unique_lock lock(seen->mutex);
        ASSERT_TRUE(seen->done.wait_for(lock, std::chrono::seconds(30), [&] { return seen->name.has_value(); }));
        EXPECT_EQ(seen->name->substr(0, 15), name.substr(0, 15));
    }
}

}  // namespace
}  // namespace zelv

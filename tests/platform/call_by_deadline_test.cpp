#include "platform/call_by_deadline.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace zelv {
namespace {

using std::chrono::steady_clock;

// Holds the call until the test opens it, and tells when what the call gave is released.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    bool released = false;

    void let_go() {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
    bool wait_released() {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(30), [&] { return released; });
    }
};

// What the call gives: marks the gate when released, like a handle being closed.
struct Given {
    std::shared_ptr<Gate> gate;
    explicit Given(std::shared_ptr<Gate> g) : gate(std::move(g)) {}
    Given(Given&& other) noexcept : gate(std::move(other.gate)) {}
    ~Given() {
        if (!gate) return;
        std::lock_guard lock(gate->mutex);
        gate->released = true;
        gate->changed.notify_all();
    }
};

TEST(CallByDeadline, GivesWhatTheCallGaveInTime) {
    int cancels = 0;
    const auto got = platform::call_by_deadline<int>([] { return 7; }, [&] { ++cancels; },
                                                     steady_clock::now() + std::chrono::seconds(30));
    ASSERT_TRUE(got.ok()) << got.error().to_string();
    EXPECT_EQ(*got, 7);
    EXPECT_EQ(cancels, 0);
    const auto without_end = platform::call_by_deadline<int>([] { return 8; }, nullptr, SteadyTime::max());
    EXPECT_EQ(without_end.value(), 8);
}

TEST(CallByDeadline, ACallPastTheDeadlineIsCancelledAndWhatItGivesLaterReleased) {
    auto gate = std::make_shared<Gate>();
    int cancels = 0;
    // The call can end only once the test opens the gate, which it does after the wait.
    const auto got = platform::call_by_deadline<Given>(
        [gate] {
            std::unique_lock lock(gate->mutex);
            gate->changed.wait(lock, [&] { return gate->open; });
            return Given(gate);
        },
        [&] { ++cancels; }, steady_clock::now() + std::chrono::milliseconds(20));
    ASSERT_FALSE(got.ok());
    EXPECT_TRUE(got.error().has_io_kind(IoKind::timed_out)) << got.error().to_string();
    EXPECT_EQ(cancels, 1);
    gate->let_go();
    EXPECT_TRUE(gate->wait_released());
}

}  // namespace
}  // namespace zelv

#include "backend/vpn_watch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace zelv {
namespace {

using Names = std::vector<std::string>;

// Stands in for the search and the timer: each wait holds the worker until the test lets
// it go on. Shared with the worker, which outlives the test: it never returns.
struct Script {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Names> results;  // one per search, in order
    int searches = 0;
    int waits = 0;
    int released = 0;
    std::vector<Millis> periods;

    // Lets the worker finish the pass it waits before and run one more.
    void release() {
        std::lock_guard lock(mutex);
        ++released;
        changed.notify_all();
    }
    // Waits until the worker has finished `n` passes; the searches made by then.
    int passes_done(int n) {
        std::unique_lock lock(mutex);
        const bool done = changed.wait_for(lock, std::chrono::seconds(20), [&] { return waits >= n; });
        EXPECT_TRUE(done) << "the worker did not come round";
        return searches;
    }
};

// The worker holds the script through both functions.
VpnWatch scripted_watch(const std::shared_ptr<Script>& script, Millis period) {
    return VpnWatch{[script] {
                        std::lock_guard lock(script->mutex);
                        return script->results.at(static_cast<std::size_t>(script->searches++));
                    },
                    [script](Millis p) {
                        std::unique_lock lock(script->mutex);
                        script->periods.push_back(p);
                        const int mine = script->waits++;
                        script->changed.notify_all();
                        script->changed.wait(lock, [&] { return script->released > mine; });
                    },
                    period};
}

TEST(VpnWatch, SearchesOnlyWhileTheServiceIsNotReadyAndKeepsTheLastList) {
    auto shared = std::make_shared<SharedState>();
    auto script = std::make_shared<Script>();
    script->results = {{"NordVPN"}, {}, {"Mullvad", "Cloudflare WARP"}};
    ASSERT_TRUE(start_vpn_watch(shared, scripted_watch(script, Millis(7))));

    EXPECT_EQ(script->passes_done(1), 1);  // the first pass runs at once
    EXPECT_EQ(shared->local_vpns(), Names{"NordVPN"});

    shared->apply_outcome(ServiceReach::ready, std::nullopt, std::nullopt);
    script->release();
    EXPECT_EQ(script->passes_done(2), 1);  // no search while ready
    EXPECT_EQ(shared->local_vpns(), Names{"NordVPN"});

    shared->apply_outcome(ServiceReach::needs_setup, std::nullopt, std::nullopt);
    script->release();
    EXPECT_EQ(script->passes_done(3), 2);
    EXPECT_EQ(shared->local_vpns(), Names{});  // each pass replaces the list

    shared->apply_outcome(ServiceReach::no_access, std::nullopt, std::nullopt);
    script->release();
    EXPECT_EQ(script->passes_done(4), 3);
    EXPECT_EQ(shared->local_vpns(), (Names{"Mullvad", "Cloudflare WARP"}));

    std::lock_guard lock(script->mutex);
    EXPECT_EQ(script->periods, std::vector<Millis>(4, Millis(7)));
}

TEST(VpnWatch, AWatchThatCannotStartIsLeftOutWithoutAWord) {
    auto shared = std::make_shared<SharedState>();
    auto script = std::make_shared<Script>();
    std::vector<std::string> asked;
    const auto no_threads = [&](const std::string& name, std::function<void()>) -> Outcome {
        asked.push_back(name);
        return Error::message("no threads left");
    };
    // Returning at all shows the program goes on: nothing stops it.
    EXPECT_FALSE(start_vpn_watch(shared, scripted_watch(script, Millis(7)), no_threads));
    EXPECT_EQ(asked, std::vector<std::string>{"zelv-vpns"});
    EXPECT_EQ(script.use_count(), 1) << "the body is released unrun";
    EXPECT_EQ(script->searches, 0);
    EXPECT_EQ(shared->local_vpns(), Names{});
}

}  // namespace
}  // namespace zelv

/*
 * Drives the live backend with a fake service, environment and install system, so that the order
 * and effect of its threads can be checked without a real service. Commands sent by a test are
 * performed one after another on the poll thread, while pairing, install and remove each get an
 * unnamed thread. Exchanges write their outcome to the shared state, which a test reads through
 * the backend or through a handle that outlives it. Gates on the service must be closed before the
 * command they should catch is sent, and results from several threads are compared only after a
 * wait or a join.
 */
#include "backend/live_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "backend/service_pipe.h"
#include "live_fakes.h"

namespace zelv {
namespace {

using namespace std::chrono_literals;
using testing::Call;
using testing::FakeEnv;
using testing::FakeService;
using testing::tag_of;
using testing::TestThreads;

// Long enough that no status request goes out by time in a test.
constexpr Millis NEVER = std::chrono::hours(1);

const command::Pair PAIR{"example.net", "abcd-2345"};

ServiceEvent problem_event(const char* slug) { return event::Problem{problem_new(slug, "", "")}; }

// Empties the queue in the order the events arrived. A second call therefore gives only what
// landed since the first.
std::vector<ServiceEvent> drain(SharedState& shared) {
    std::vector<ServiceEvent> events;
    while (auto event = shared.pop_event()) events.push_back(std::move(*event));
    return events;
}

// A pairing starts on its own thread, so its place among the recorded words varies from run to
// run. Without it the poll thread's order can be compared exactly.
std::vector<std::string> without_pairs(std::vector<std::string> words) {
    std::erase(words, "pair");
    return words;
}

// A live backend over fakes; the service "zelv.exe" lies next to "/app/zelv-app.exe".
struct Rig {
    FakeService service;
    FakeEnv env;
    TestThreads threads;
    // Install and remove run on separate threads and both append to the list below.
    std::mutex elevated_mutex;
    std::vector<std::vector<std::string>> elevated;  // program, then arguments
    std::unique_ptr<LiveBackend> backend;

    explicit Rig(std::optional<std::string> socket = std::nullopt,
                 std::function<bool(const std::string&)> refuse_thread = nullptr)
        : env(std::move(socket)), threads(std::move(refuse_thread)) {}
    // The threads reach the fakes through captured pointers, so they must be joined before any
    // member is destroyed. This also covers a test that a failed ASSERT leaves early.
    ~Rig() { finish(); }

    void start(Millis period) {
        InstallSystem install{
            [this](const std::string& program, const std::vector<std::string>& args) -> std::uint32_t {
                std::lock_guard lock(elevated_mutex);
                // The program becomes the first word of a new row and the arguments follow, giving
                // for example {"/app/zelv.exe", "install"}.
                elevated.push_back({program});
                elevated.back().insert(elevated.back().end(), args.begin(), args.end());
                return 0;
            },
            [] { return std::optional<std::string>("/app/zelv-app.exe"); },
            [](const std::string& path) { return path == "/app/zelv.exe"; },
            [](const std::string&) { return std::optional<std::string>(); },
        };
        backend = start_live_backend(period, LiveSeams{PollSeams{service.exchange(), env.lookup(), threads.starter()},
                                                       std::move(install)});
    }

    // Counts status requests as well as commands. The fake raises its count after applying the
    // outcome, so the state and events of those exchanges are already visible on return.
    bool wait_finished(int count) {
        return service.wait_until([count](const std::vector<Call>&, int finished) { return finished >= count; });
    }

    // Releases the backend and waits until every thread has ended; gives the state that
    // outlives them all.
    SharedHandle finish() {
        // The handle is taken first because the reset leaves no backend to ask. Gates open before
        // the join, or a held exchange would block it forever. The result is null when the backend
        // was never started or is already released.
        SharedHandle held = backend ? backend->shared_state() : nullptr;
        service.open_all();
        backend.reset();
        threads.join_all();
        return held;
    }
};

TEST(LiveBackend, FirstStatusGoesOutAtOnceThenCommandsInOrderWithNoPollBetween) {
    Rig rig;
    // Closed before the start, since the first status could otherwise finish before the checks on
    // the untouched state.
    rig.service.hold(tag_of<command::Status>());
    rig.start(NEVER);
    ASSERT_TRUE(rig.service.wait_until([](const std::vector<Call>& calls, int) { return calls.size() == 1; }))
        << "the first status request waits for no period";
    EXPECT_EQ(rig.backend->service_state(), ServiceReach::looking) << "no exchange has finished yet";
    EXPECT_FALSE(rig.backend->take_status());

    rig.backend->send(command::Connect{});
    rig.backend->send(command::SetMode{Mode::redundant});
    rig.backend->send(command::Disconnect{});
    rig.service.open_all();
    // One status and three commands make four exchanges.
    ASSERT_TRUE(rig.wait_finished(4));
    EXPECT_EQ(rig.service.started_words(), (std::vector<std::string>{"status", "connect", "set_mode", "disconnect"}));
    EXPECT_EQ(rig.threads.names(), std::vector<std::string>{"zelv-poll"});

    EXPECT_EQ(rig.backend->service_state(), ServiceReach::ready);
    const std::optional<Status> newest = rig.backend->take_status();
    ASSERT_TRUE(newest);
    // The fake numbers exchanges by start: status 1, connect 2, set_mode 3, disconnect 4. Each
    // outcome carries a status, and the last one replaces those before it.
    EXPECT_EQ(newest->version, "4") << "only the newest status is handed over";
    EXPECT_FALSE(rig.backend->take_status());
    for (const char* slug : {"connect", "set_mode", "disconnect"}) EXPECT_EQ(rig.backend->pop_event(), problem_event(slug));
    EXPECT_FALSE(rig.backend->pop_event());

    rig.backend->shared_state()->set_local_vpns({"Cloudflare WARP"});
    EXPECT_EQ(rig.backend->other_vpns(), std::vector<std::string>{"Cloudflare WARP"});
    EXPECT_EQ(rig.backend->uninstall_hint(), std::string(UNINSTALL_HINT));
}

TEST(LiveBackend, PollsGoOutAfterEveryQuietPeriod) {
    Rig rig;
    rig.start(1ms);
    ASSERT_TRUE(rig.service.wait_until([](const std::vector<Call>& calls, int) { return calls.size() >= 3; }));
    for (const std::string& word : rig.service.started_words()) EXPECT_EQ(word, "status");
}

TEST(LiveBackend, ABlockedPairingHoldsUpNeitherThePollsNorTheNextCommand) {
    Rig rig;
    rig.service.hold(tag_of<command::Pair>());
    rig.start(1ms);
    rig.backend->send(PAIR);
    rig.backend->send(command::Disconnect{});
    ASSERT_TRUE(rig.service.wait_until([](const std::vector<Call>& calls, int) {
        auto pair = std::find_if(calls.begin(), calls.end(),
                                 [](const Call& c) { return std::holds_alternative<command::Pair>(c.command); });
        if (pair == calls.end()) return false;
        // Counting begins at the pairing itself, so polls made before it prove nothing. It is
        // still held here, which means two later polls ran beside it.
        const auto polls = std::count_if(pair, calls.end(), [](const Call& c) {
            return std::holds_alternative<command::Status>(c.command);
        });
        // The pairing thread may start after the next command is done: that is fine too.
        const bool next_done = std::any_of(calls.begin(), calls.end(), [](const Call& c) {
            return std::holds_alternative<command::Disconnect>(c.command);
        });
        return polls >= 2 && next_done;
    }));
    EXPECT_EQ(rig.service.started().front().command, ServiceCommand(command::Status{}));

    // Opens the gate and joins the pairing thread, so its event is in the queue before the drain.
    SharedHandle held = rig.finish();
    const std::vector<ServiceEvent> events = drain(*held);
    EXPECT_EQ(std::count(events.begin(), events.end(), ServiceEvent(event::Paired{})), 1);
    EXPECT_EQ(rig.threads.names(), (std::vector<std::string>{"zelv-poll", ""})) << "pairings run unnamed";
}

TEST(LiveBackend, ReleaseEndsThePollThreadAfterItsExchangeAndALatePairingStillLands) {
    Rig rig;
    rig.service.hold(tag_of<command::Pair>());
    rig.service.hold(tag_of<command::SetMode>());
    rig.start(NEVER);
    SharedHandle held = rig.backend->shared_state();
    rig.backend->send(PAIR);
    rig.backend->send(command::SetMode{Mode::speed});
    rig.backend->send(command::Disconnect{});
    // The three are the status, the pairing and set_mode. The poll thread is stuck in set_mode, so
    // disconnect is still queued when the backend goes.
    ASSERT_TRUE(rig.service.wait_until([](const std::vector<Call>& calls, int) { return calls.size() == 3; }));

    rig.backend.reset();  // returns at once, with an exchange still running
    rig.service.open(tag_of<command::SetMode>());
    // Joins the poll thread alone; joining all would hang on the pairing, which is still held.
    rig.threads.join_first();
    EXPECT_EQ(without_pairs(rig.service.started_words()),
              (std::vector<std::string>{"status", "set_mode", "disconnect"}))
        << "a command queued before the release is still performed, and nothing after it";
    EXPECT_EQ(drain(*held), (std::vector<ServiceEvent>{problem_event("set_mode"), problem_event("disconnect")}));

    rig.service.open(tag_of<command::Pair>());
    rig.threads.join_all();
    EXPECT_EQ(drain(*held), std::vector<ServiceEvent>{event::Paired{}});
    EXPECT_EQ(held.use_count(), 1) << "no thread keeps the state";
}

TEST(LiveBackend, ThePipePathIsFixedOnceForThePollThreadsLife) {
    struct Case {
        std::optional<std::string> variable;
        std::string expected;
    };
    const Case cases[] = {
        {std::nullopt, std::string(SERVICE_PIPE)},
        {"", ""},  // set is set, even when empty
        {"/tmp/zelv-test.sock", "/tmp/zelv-test.sock"},
    };
    for (const Case& c : cases) {
        Rig rig(c.variable);
        rig.start(NEVER);
        rig.backend->send(PAIR);
        rig.backend->send(command::Disconnect{});
        ASSERT_TRUE(rig.wait_finished(3));
        // The path has been used by three exchanges by now. A fresh lookup for the connect below
        // would show up both as a changed path and as a second name read.
        rig.env.change("/changed/later");
        rig.backend->send(command::Connect{});
        ASSERT_TRUE(rig.wait_finished(4));
        rig.finish();
        EXPECT_EQ(rig.env.names_read(), std::vector<std::string>{"ZELV_SOCKET"});
        for (const Call& call : rig.service.started()) {
            EXPECT_EQ(call.pipe_path, c.expected) << command_word(call.command);
        }
    }
}

TEST(LiveBackend, InstallAndRemoveRunTheirFlowsOnUnnamedThreads) {
    Rig rig;
    rig.start(NEVER);
    rig.backend->install();
    rig.backend->remove();
    SharedHandle held = rig.finish();
    std::vector<ServiceEvent> events = drain(*held);
    // The two flows race, so their events are put in a fixed order by variant index before the
    // comparison.
    std::sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.index() < b.index(); });
    EXPECT_EQ(events, (std::vector<ServiceEvent>{event::Installed{}, event::Removed{}}));
    // Safe to read without the lock because finish has joined the threads that write it.
    std::sort(rig.elevated.begin(), rig.elevated.end());
    EXPECT_EQ(rig.elevated, (std::vector<std::vector<std::string>>{{"/app/zelv.exe", "install"},
                                                                   {"/app/zelv.exe", "uninstall", "--purge"}}));
    EXPECT_EQ(rig.threads.names(), (std::vector<std::string>{"zelv-poll", "", ""}));
}

TEST(LiveBackend, AThreadThatCannotStartStopsTheProgram) {
    {
        // Refuses the poll thread only. The fake records the stop line and returns, where the test
        // can go on to look at a backend that has no thread behind it.
        Rig rig(std::nullopt, [](const std::string& name) { return name == POLL_THREAD_NAME; });
        rig.start(NEVER);
        EXPECT_EQ(rig.threads.stops(), std::vector<std::string>{"starting a thread: no threads left"});
        rig.backend->send(command::Disconnect{});  // no receiver: released, nothing else
        EXPECT_EQ(rig.backend->service_state(), ServiceReach::looking);
        EXPECT_TRUE(rig.service.started().empty());
    }
    {
        // Pairing, install and remove ask for a thread with an empty name, so this refuses those
        // three and lets the poll thread run.
        Rig rig(std::nullopt, [](const std::string& name) { return name.empty(); });
        rig.start(NEVER);
        rig.backend->install();
        rig.backend->remove();
        rig.backend->send(PAIR);
        SharedHandle held = rig.finish();
        EXPECT_EQ(rig.threads.stops(), std::vector<std::string>(3, "failed to spawn thread: no threads left"));
        EXPECT_EQ(rig.service.started_words(), std::vector<std::string>{"status"});
        // A refused thread never runs its flow and so leaves no event, and the one status exchange
        // makes none either.
        EXPECT_TRUE(drain(*held).empty());
    }
}

}  // namespace
}  // namespace zelv

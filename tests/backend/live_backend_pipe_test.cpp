// The live backend end to end: the real poll thread and exchange against tools/fake-zelv,
// the pipe path taken from ZELV_SOCKET.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "backend/exchange.h"
#include "backend/live_backend.h"
#include "platform/env.h"
#include "support/fake_zelv.h"

namespace zelv {
namespace {

const std::string& OK_REPLY = testing::FAKE_OK_REPLY;

// Waits without a fixed sleep: the condition is polled until it holds or a generous limit passes.
template <class Condition>
bool eventually(Condition condition) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > give_up) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(LiveBackendPipe, PollsAndSendsThroughTheFakeService) {
    testing::FakeZelv peer("status reply " + OK_REPLY + "\\n\n" +
                           "connect reply " + OK_REPLY + "\\n\n"
                           "set_mode reply {\"result\":\"error\",\"message\":\"nope\"}\\n\n");
    const auto env = [&](const std::string& name) -> std::optional<std::string> {
        if (name == "ZELV_SOCKET") return peer.path();
        return platform::get_env(name);
    };
    const Exchange exchange = [](const std::string& path, const ServiceCommand& command, SharedState& shared) {
        service_round_trip(path, command, shared);
    };
    auto backend = start_live_backend(Millis(20), LiveSeams{PollSeams{exchange, env, system_threads(1)},
                                                            system_install()});
    ASSERT_TRUE(eventually([&] { return backend->service_state() == ServiceReach::ready; }));
    std::optional<Status> status;
    ASSERT_TRUE(eventually([&] { return (status = backend->take_status()).has_value(); }));
    EXPECT_EQ(status->server, "vpn.example.net:7400");

    backend->send(command::Connect{});
    backend->send(command::SetMode{Mode::redundant});
    ASSERT_TRUE(eventually([&] { return backend->pop_event().has_value(); }));  // the failed set_mode
    const auto requests = peer.requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front(), R"({"cmd":"status"})");  // the first exchange does not wait for a period
    const auto connect = std::find(requests.begin(), requests.end(), R"({"cmd":"connect"})");
    const auto set_mode = std::find(requests.begin(), requests.end(), R"({"cmd":"set_mode","mode":"redundant"})");
    ASSERT_NE(connect, requests.end());
    ASSERT_NE(set_mode, requests.end());
    EXPECT_LT(connect, set_mode);
    backend.reset();  // closes the channel; the poll thread ends after its exchange
}

}  // namespace
}  // namespace zelv

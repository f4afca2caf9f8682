// Exchanges over the real transport against tools/fake-zelv.
#include <gtest/gtest.h>

#include <fstream>

#include "backend/exchange.h"
#include "backend/exchange_notices.h"
#include "backend/request_line.h"
#include "support/fake_zelv.h"

namespace zelv {
namespace {

const std::string& OK_REPLY = testing::FAKE_OK_REPLY;
// Built from a hang-up, yet the rows below expect it for an expired limit, an over-long reply and
// a refused server too: these failures give the user the same notice.
const Problem NO_SERVICE = problem_for_unreachable_service(Error::message("the daemon hung up"));

TEST(ServicePipe, ExchangesWithTheFakeService) {
    // Each script line pairs a request word with what the fake does on it. The \\n stays in the
    // script as a backslash and an n and belongs to the reply, while the real \n ends the script
    // line. The flood of 1,100,000 bytes exceeds 1 MiB, which is 1,048,576.
    testing::FakeZelv peer("status reply " + OK_REPLY + "\\n\n"
                           "pair pieces 40 " + OK_REPLY + "\\n\n"
                           "connect close\n"
                           "set_mode hang\n"
                           "update flood 1100000\n"
                           "disconnect reply {\"result\":\"error\",\"message\":\"bad request: unknown variant\"}\\n\n");
    struct Row {
        const char* why;
        ServiceCommand command;
        Millis limit;
        ServiceReach reach;
        bool status_stored;
        std::optional<ServiceEvent> event;
    };
    // Long enough that a slow machine does not run into it. Only the row whose peer stays silent
    // uses a short limit, as it has to wait until that expires.
    const Millis generous(10'000);
    const Row rows[] = {
        {"a good reply", command::Status{}, generous, ServiceReach::ready, true, std::nullopt},
        {"a reply in pieces", command::Pair{"vpn.example.net:7400", "ABCD-EFGH"}, generous, ServiceReach::ready,
         true, event::Paired{}},
        {"a peer that closes", command::Connect{}, generous, ServiceReach::needs_setup, false,
         event::Problem{NO_SERVICE}},
        {"a peer that never answers ends by the limit", command::SetMode{Mode::speed}, Millis(300),
         ServiceReach::needs_setup, false, event::Problem{NO_SERVICE}},
        {"more than 1 MiB without a line feed", command::Update{true}, generous, ServiceReach::needs_setup, false,
         event::Problem{NO_SERVICE}},
        {"an error reply", command::Disconnect{}, generous, ServiceReach::ready, false,
         event::Problem{old_service_problem()}},
    };
    const SteadyClock clock;
    std::vector<std::string> sent;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        // New for each row, so a status or event left by one exchange cannot satisfy the next.
        SharedState shared;
        // Both limits get the row's value, so the pairing row is bound by it as well.
        service_round_trip(peer.path(), row.command, shared, service_connector(), clock,
                           ExchangeLimits{row.limit, row.limit});
        EXPECT_EQ(shared.service_state(), row.reach);
        EXPECT_EQ(shared.take_status().has_value(), row.status_stored);
        EXPECT_EQ(shared.pop_event(), row.event);
        const std::string line = request_line(row.command);
        // Drops the line feed that ends a request line, since the fake's log holds lines without
        // it.
        sent.push_back(line.substr(0, line.size() - 1));
    }
    // Compared in order after the loop: the requests whose replies failed must have arrived whole
    // too.
    EXPECT_EQ(peer.requests(), sent);
}

TEST(ServicePipe, OnlyAtTheServicesOwnPathMustTheServerBeTheService) {
    testing::FakeZelv peer("* reply " + OK_REPLY + "\\n\n");
    const platform::PeerId us = platform::own_peer_id();  // the fake runs as this process does
    struct Row {
        // An endpoint pairs a path with the id a server at that path must have. In the last row
        // the endpoint's path differs from the one connected to, so the wrong id, us + 1, does not
        // matter.
        const char* why;
        ServiceEndpoint endpoint;
        ServiceReach reach;
        bool reached;  // the fake saw the request
    };
    // The refused row is not the last: see the log check below.
    const Row rows[] = {
        {"at the service's path, a server running as the service", {peer.path(), us}, ServiceReach::ready, true},
        {"at the service's path, a server running as another", {peer.path(), us + 1}, ServiceReach::needs_setup,
         false},
        {"at another path (ZELV_SOCKET), whoever serves it", {std::string(SERVICE_PIPE), us + 1},
         ServiceReach::ready, true},
    };
    const SteadyClock clock;
    std::vector<std::string> logged;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        SharedState shared;
        service_round_trip(peer.path(), command::Connect{}, shared, service_connector(row.endpoint), clock,
                           ExchangeLimits{});
        EXPECT_EQ(shared.service_state(), row.reach);
        // A server that is not the service counts as no service at all.
        EXPECT_EQ(shared.pop_event(),
                  row.reached ? std::nullopt : std::optional<ServiceEvent>(event::Problem{NO_SERVICE}));
        // The refused client connected but sent no request, which the fake's log shows as an empty
        // entry.
        logged.push_back(row.reached ? R"({"cmd":"connect"})" : "");
    }
    // The fake serves one client after another, so the last exchange's reply came after every
    // line was logged; the refused client was sent nothing.
    EXPECT_EQ(peer.requests(), logged);
}

TEST(ServicePipe, NothingThereOrNotAPipe) {
    const testing::TempDir dir;
    const std::filesystem::path file = dir.path() / "regular";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // exchange tries the file.
    std::ofstream(file, std::ios::binary) << "keep";
    // The path is passed on as UTF-8 bytes; u8string() yields char8_t, hence the copy into a
    // std::string below.
    const std::u8string file8 = file.u8string();
    const std::string paths[] = {testing::unused_pipe_path(dir), std::string(file8.begin(), file8.end())};
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        SharedState shared;
        // Uses the default connector, clock and limits.
        service_round_trip(path, command::Connect{}, shared);
        EXPECT_EQ(shared.service_state(), ServiceReach::needs_setup);
        EXPECT_EQ(shared.pop_event(), ServiceEvent{event::Problem{NO_SERVICE}});
    }
    // The file named as the pipe was never written to.
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
}

}  // namespace
}  // namespace zelv

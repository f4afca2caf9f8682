/*
 * Runs exchanges with the service over a scripted in-memory stream and checks the stored state,
 * the queued event, the bytes written and the error chain. A StreamScript says how the open, the
 * writes and the reads go; fake_connector() turns it into a connector whose FakeStream plays the
 * steps and records in Seen what it was asked to do. Seen is held by reference and must outlive
 * the stream. A clock that stands still lets deadlines be compared exactly.
 */
#include "backend/exchange.h"

#include <gtest/gtest.h>

#include <deque>

#include "backend/exchange_notices.h"
#include "backend/request_line.h"

namespace zelv {
namespace {

// One scripted step of the fake stream: bytes to hand out (over as many reads as the buffer
// needs), or an error for one call. A write step accepts at most `most` bytes.
struct ReadStep {
    std::string bytes;
    // When set, the bytes of this step are not handed out.
    std::optional<Error> error;
};
struct WriteStep {
    // The default accepts whatever is offered; 0 plays a write that makes no progress. An error in
    // the same step takes precedence.
    std::size_t most = SIZE_MAX;
    std::optional<Error> error;
};

struct StreamScript {
    // When set, the connector fails and no stream is made, so the two lists below are not used.
    std::optional<Error> open_error;
    std::deque<WriteStep> writes;  // when used up, every write takes all it is given
    std::deque<ReadStep> reads;    // when used up, the stream has ended
};

// Lives in the test, because the stream is destroyed before its record is examined.
struct Seen {
    std::string written;
    // The open comes first, then one entry for each write or read call, failed calls included.
    std::vector<SteadyTime> deadlines;
    bool closed = false;
};

class FakeStream final : public ByteStream {
public:
    // Takes its own copy of the script, since playing it empties the lists and the outcome table
    // uses one script for several commands.
    FakeStream(StreamScript script, Seen& seen, std::function<void()> on_close)
        : script_(std::move(script)), seen_(seen), on_close_(std::move(on_close)) {}
    ~FakeStream() override {
        // Runs first, so a test can look at the shared state at the moment the stream closes.
        if (on_close_) on_close_();
        seen_.closed = true;
    }

    Result<std::size_t> write(std::string_view bytes, SteadyTime deadline) override {
        // Recorded before the script is consulted, so a call that fails still leaves its deadline.
        seen_.deadlines.push_back(deadline);
        std::size_t n = bytes.size();
        if (!script_.writes.empty()) {
            // Copied, because pop_front() destroys the element.
            WriteStep step = script_.writes.front();
            script_.writes.pop_front();
            if (step.error) return *step.error;
            // With a step of 3 and a line of 20 bytes, 3 are taken and 3 is returned; the caller
            // has to offer the other 17 again.
            n = std::min(n, step.most);
        }
        seen_.written.append(bytes.substr(0, n));
        return n;
    }

    Result<std::size_t> read(std::span<char> into, SteadyTime deadline) override {
        seen_.deadlines.push_back(deadline);
        // Zero bytes means the end of the stream, and each later read gives the same answer.
        if (script_.reads.empty()) return std::size_t{0};
        ReadStep& step = script_.reads.front();
        if (step.error) {
            // Copied out before pop_front(), which destroys the step that `step` refers to.
            Error e = *step.error;
            script_.reads.pop_front();
            return e;
        }
        // Hands out what fits and keeps the step at the front until it is used up: 20 bytes read
        // through an 8-byte buffer come as 8, 8 and 4.
        const std::size_t n = std::min(into.size(), step.bytes.size() - taken_);
        std::copy_n(step.bytes.data() + taken_, n, into.data());
        taken_ += n;
        // After the pop `step` no longer refers to anything, so only n is used from here on. The
        // offset restarts for the next step.
        if (taken_ == step.bytes.size()) {
            script_.reads.pop_front();
            taken_ = 0;
        }
        return n;
    }

private:
    StreamScript script_;
    std::size_t taken_ = 0;  // of the front read step
    Seen& seen_;
    std::function<void()> on_close_;
};

// Holds the script and the record by reference, so both must live as long as the connector is in
// use. The close hook is copied.
ServiceConnector fake_connector(const StreamScript& script, Seen& seen, std::function<void()> on_close = {}) {
    return [&script, &seen, on_close](const std::string&, SteadyTime deadline) -> Result<std::unique_ptr<ByteStream>> {
        seen.deadlines.push_back(deadline);
        if (script.open_error) return *script.open_error;
        return std::unique_ptr<ByteStream>(std::make_unique<FakeStream>(script, seen, on_close));
    };
}

Error io(IoKind kind, const char* text = "system error") { return Error::io(kind, 1, text); }
StreamScript reply(std::string bytes) { return {std::nullopt, {}, {ReadStep{std::move(bytes), std::nullopt}}}; }
// An empty list makes the first read report the end of the stream, as when the service hangs up
// without a byte.
StreamScript reads(std::deque<ReadStep> steps) { return {std::nullopt, {}, std::move(steps)}; }
StreamScript writes(std::deque<WriteStep> steps, std::string answer) {
    return {std::nullopt, std::move(steps), {ReadStep{std::move(answer), std::nullopt}}};
}
StreamScript open_fails(IoKind kind) { return {io(kind), {}, {}}; }

// Leaves out the fields a status may omit and has no line feed at the end, so that a row can
// choose what follows the object.
std::string ok_reply(const std::string& version) {
    return R"({"result":"ok","status":{"version":")" + version +
           R"(","state":"connected","server":"s","has_key":true,"mode":"speed","latency_ms":5,)"
           R"("tunnel_addr":"10.0.0.2","down_bps":1,"up_bps":2,"links":[]}})";
}
const std::string OK = ok_reply("0.2.13") + "\n";

const Problem NO_SERVICE = problem_for_unreachable_service(Error::message("the daemon hung up"));
// Of the error kinds in the table below, permission_denied is the one with its own notice and its
// own reach, no_access; the others end as NO_SERVICE.
const Problem NO_PERMISSION = problem_for_unreachable_service(io(IoKind::permission_denied));
const Problem SERVICE_PROBLEM{"bad_code", "That does not look like a pairing code.", "Copy it again.", ""};

// Returns the same time on each call, so a deadline must equal now() plus the limit to the tick.
class FixedClock final : public Clock {
public:
    SteadyTime now() const override { return SteadyTime(std::chrono::hours(1000)); }
};

// The version "kept" marks a status that an exchange has not replaced.
Status old_status() {
    Status s;
    s.version = "kept";
    return s;
}

// Plays each script with four commands, because the reach and the stored status depend on the
// reply alone, while the event also depends on the command.
TEST(ServiceRoundTrip, OutcomeTable) {
    struct Row {
        std::string why;
        StreamScript script;
        ServiceReach reach;
        std::optional<std::string> new_version;  // the status stored, or none when the old one stays
        std::optional<Problem> notice;           // queued for commands other than status
        // False where the open or a write fails; such rows claim nothing about the bytes that got
        // through.
        bool whole_line_written = true;
    };
    // Spaces are allowed before a JSON value, so the row that puts a good reply after them can
    // only fail by its length.
    const std::string big(REPLY_LIMIT + 10, ' ');
    // A status is stored whatever its version, but the service counts as ready only on an exact
    // match. 0.2.130 begins with 0.2.13, so comparing just the start would wrongly accept it.
    const std::vector<Row> rows = {
        {"permission denied", open_fails(IoKind::permission_denied), ServiceReach::no_access, {}, NO_PERMISSION, false},
        {"not found", open_fails(IoKind::not_found), ServiceReach::needs_setup, {}, NO_SERVICE, false},
        {"busy", open_fails(IoKind::other), ServiceReach::needs_setup, {}, NO_SERVICE, false},
        {"the open hangs past the limit", open_fails(IoKind::timed_out), ServiceReach::needs_setup, {}, NO_SERVICE,
         false},
        {"hung up without a byte", reads({}), ServiceReach::needs_setup, {}, NO_SERVICE},
        {"broken pipe before a byte", reads({{"", io(IoKind::broken_pipe)}}), ServiceReach::needs_setup, {},
         NO_SERVICE},
        {"ok with the expected version", reply(OK), ServiceReach::ready, "0.2.13", {}},
        {"ok with an older version", reply(ok_reply("0.2.12") + "\n"), ServiceReach::needs_setup, "0.2.12", {}},
        {"ok with a longer version", reply(ok_reply("0.2.130") + "\n"), ServiceReach::needs_setup, "0.2.130", {}},
        {"ok with no version", reply(ok_reply("") + "\n"), ServiceReach::needs_setup, "", {}},
        {"update", reply(R"({"result":"update","update":{"running":"0.2.13","outcome":"available"}})" "\n"),
         ServiceReach::ready, {}, {}},
        {"error with a problem",
         reply(R"({"result":"error","message":"bad request: x","problem":{"slug":"bad_code","what":)"
               R"("That does not look like a pairing code.","next":"Copy it again."}})" "\n"),
         ServiceReach::ready, {}, SERVICE_PROBLEM},
        {"error, bad request", reply(R"({"result":"error","message":"bad request: unknown variant"})" "\n"),
         ServiceReach::ready, {}, old_service_problem()},
        {"error, Bad request", reply(R"({"result":"error","message":"Bad request: unknown variant"})" "\n"),
         ServiceReach::ready, {}, failed_problem()},
        {"error, bad request later in the message: the service knew the request",
         reply(R"({"result":"error","message":"pairing: bad request from server"})" "\n"), ServiceReach::ready, {},
         failed_problem()},
        {"error, other message", reply(R"({"result":"error","message":"not paired"})" "\n"), ServiceReach::ready, {},
         failed_problem()},
        {"reply that does not decode", reply("{\"result\":\"ok\"}\n"), ServiceReach::needs_setup, {}, NO_SERVICE},
        {"trailing letters", reply(ok_reply("0.2.13") + " ok\n"), ServiceReach::needs_setup, {}, NO_SERVICE},
        {"trailing spaces and carriage return", reply(ok_reply("0.2.13") + "  \t\r\n"), ServiceReach::ready,
         "0.2.13", {}},
        {"two lines: only the first counts", reply(OK + "garbage\n" + ok_reply("9") + "\n"), ServiceReach::ready,
         "0.2.13", {}},
        {"no line feed, at the end of the stream", reply(ok_reply("0.2.13")), ServiceReach::ready, "0.2.13", {}},
        {"more than 1 MiB without a line feed", reply(big + OK), ServiceReach::needs_setup, {}, NO_SERVICE},
        {"invalid UTF-8", reply("{\"result\":\"error\",\"message\":\"\xC3\x28\"}\n"), ServiceReach::needs_setup,
         {}, NO_SERVICE},
        {"reply in pieces", reads({{OK.substr(0, 10), {}}, {OK.substr(10, 1), {}}, {OK.substr(11), {}}}),
         ServiceReach::ready, "0.2.13", {}},
        {"interrupted reads", reads({{"", io(IoKind::interrupted)}, {OK.substr(0, 20), {}},
                                     {"", io(IoKind::interrupted)}, {OK.substr(20), {}}}),
         ServiceReach::ready, "0.2.13", {}},
        {"read fails", reads({{"", io(IoKind::other)}}), ServiceReach::needs_setup, {}, NO_SERVICE},
        {"read times out", reads({{"", io(IoKind::timed_out)}}), ServiceReach::needs_setup, {}, NO_SERVICE},
        {"read refused", reads({{"", io(IoKind::permission_denied)}}), ServiceReach::no_access, {}, NO_PERMISSION},
        {"partial writes", writes({{1, {}}, {3, {}}, {2, {}}}, OK), ServiceReach::ready, "0.2.13", {}},
        {"interrupted write", writes({{SIZE_MAX, io(IoKind::interrupted)}, {5, {}}}, OK), ServiceReach::ready,
         "0.2.13", {}},
        {"zero-byte write", writes({{0, {}}}, OK), ServiceReach::needs_setup, {}, NO_SERVICE, false},
        {"write fails", writes({{4, {}}, {SIZE_MAX, io(IoKind::broken_pipe)}}, OK), ServiceReach::needs_setup, {},
         NO_SERVICE, false},
    };
    const ServiceCommand commands[] = {command::Status{}, command::Pair{"vpn.example:7400", "ABCD-EFGH"},
                                       command::Connect{}, command::SetMode{Mode::failover}};
    const FixedClock clock;
    for (const auto& row : rows) {
        for (const auto& command : commands) {
            SCOPED_TRACE(row.why + ", " + std::string(command_word(command)));
            SharedState shared;
            // Gives each run a known start: an old status to keep or replace, and no event
            // waiting.
            shared.apply_outcome(ServiceReach::looking, old_status(), std::nullopt);
            Seen seen;
            service_round_trip("pipe", command, shared, fake_connector(row.script, seen), clock, ExchangeLimits{});

            EXPECT_EQ(shared.service_state(), row.reach);
            // An empty new_version is still a value, so the row without a version expects "" here
            // and not "kept".
            EXPECT_EQ(shared.take_status()->version, row.new_version.value_or("kept"));
            std::optional<ServiceEvent> expected;
            // A status request queues no event even when it fails. A pairing that brings back a
            // status queues Paired, also when the version is not the expected one. No row has both
            // a notice and a new version, so the two lines below do not compete.
            if (!std::holds_alternative<command::Status>(command)) {
                if (row.notice) expected = event::Problem{*row.notice};
                if (row.new_version && std::holds_alternative<command::Pair>(command)) expected = event::Paired{};
            }
            EXPECT_EQ(shared.pop_event(), expected);
            // One exchange queues at most one event.
            EXPECT_FALSE(shared.pop_event());
            if (row.whole_line_written) {
                // Joins what the partial writes took, so a byte sent twice or skipped after a
                // short or interrupted write shows up here.
                EXPECT_EQ(seen.written, request_line(command));
            }
            if (!row.script.open_error) {
                // Holds for the failed exchanges too: once opened, the stream has to be closed by
                // the time the call returns.
                EXPECT_TRUE(seen.closed);
            }
        }
    }
}

TEST(ServiceRoundTrip, FailuresCarryTheirContext) {
    struct Row {
        const char* why;
        StreamScript script;
        // Outermost context first, the cause last.
        std::vector<std::string> chain;
    };
    // The open and the reads put a context in front of the cause, while a failed write is passed
    // on as it is.
    const Row rows[] = {
        {"open", open_fails(IoKind::not_found), {"connecting to pipe", "system error"}},
        {"open past the limit", open_fails(IoKind::timed_out), {"connecting to pipe", "system error"}},
        {"write", writes({{SIZE_MAX, io(IoKind::broken_pipe, "gone")}}, OK), {"gone"}},
        {"zero-byte write", writes({{0, {}}}, OK), {"failed to write whole buffer"}},
        {"read", reads({{"", io(IoKind::other, "boom")}}), {"reading the answer", "boom"}},
        {"not UTF-8", reply("\xFF\n"), {"reading the answer", "stream did not contain valid UTF-8"}},
        {"nothing read", reads({}), {"the daemon hung up"}},
    };
    for (const auto& row : rows) {
        Seen seen;
        // Calls the exchange directly, as service_round_trip turns the error into a notice and its
        // chain would be lost. SteadyTime::max() stands for no limit.
        const auto result = exchange_with_service("pipe", command::Status{}, fake_connector(row.script, seen),
                                                  SteadyTime::max());
        ASSERT_FALSE(result.ok()) << row.why;
        EXPECT_EQ(result.error().chain(), row.chain) << row.why;
    }
    Seen seen;
    // The temporary script lives until the end of this full expression, which is long enough for
    // the connector that refers to it.
    const auto undecodable = exchange_with_service("pipe", command::Status{}, fake_connector(reply("[]\n"), seen),
                                                   SteadyTime::max());
    ASSERT_FALSE(undecodable.ok());
    // Only the context is compared; what follows it is the decoder's own message.
    EXPECT_EQ(undecodable.error().chain().front(), "reading the answer");
}

TEST(ServiceRoundTrip, TheOpenAndEveryTransferShareTheLimitPairingGetsTheLongerOne) {
    const FixedClock clock;
    // Two different values, so a command given the wrong one fails the comparison below.
    const ExchangeLimits limits{Millis(250), Millis(900)};
    for (const auto& [command, limit] : {std::pair<ServiceCommand, Millis>{command::Status{}, limits.exchange},
                                         {command::Pair{"s", "c"}, limits.pair},
                                         {command::Disconnect{}, limits.exchange}}) {
        SharedState shared;
        Seen seen;
        // The outcome lands only after the stream is closed.
        const auto check_nothing_applied = [&shared] { EXPECT_EQ(shared.service_state(), ServiceReach::looking); };
        const StreamScript script = reply(OK);
        service_round_trip("pipe", command, shared, fake_connector(script, seen, check_nothing_applied), clock,
                           limits);
        // Without this, an empty list would let the loop below pass without checking anything.
        ASSERT_FALSE(seen.deadlines.empty());
        // The deadline is one fixed point in time, for a status request the clock's time plus 250
        // ms. The open, the writes and the reads share it, so it does not start anew with each
        // transfer.
        for (const auto deadline : seen.deadlines) EXPECT_EQ(deadline, clock.now() + limit);
        EXPECT_EQ(shared.service_state(), ServiceReach::ready);
    }
}

TEST(ServiceNotices, Texts) {
    // The added context must not hide the kind of the error: permission_denied has to be found
    // beneath it to choose this notice.
    const Problem permission = problem_for_unreachable_service(
        Error::io(IoKind::permission_denied, 5, "Access is denied.").with_context("connecting to \\\\.\\pipe\\zelv"));
    EXPECT_EQ(permission, (Problem{"no_permission", "This account may not talk to the Zelvane service.",
                                   "Open Zelvane on this account and let it set up, or sign in as an administrator.",
                                   "Run: sudo zelv install --owner $(id -u)."}));
    // Differs from the case above in the kind, not_found, which leads to the general notice.
    EXPECT_EQ(problem_for_unreachable_service(Error::io(IoKind::not_found, 2, "missing").with_context("connecting")),
              (Problem{"no_service", "The Zelvane service is not running.",
                       "Open Zelvane and press Set up Zelvane. If that does not help, restart this computer.",
                       "Open a terminal as Administrator and run: zelv install."}));
    EXPECT_EQ(old_service_problem(), (Problem{"old_service", "The Zelvane service on this computer is out of date.",
                                              "Update Zelvane, then try again.", ""}));
    // Neither this notice nor the one before it takes an error, so both have an empty detail.
    EXPECT_EQ(failed_problem(), (Problem{"failed", "Zelvane could not finish that.",
                                         "Try again. If it keeps happening, restart this computer.", ""}));
}

}  // namespace
}  // namespace zelv

/*
 * Carries one command to the service and records the outcome. service_round_trip() fixes a single
 * deadline, which opening, writing and reading share. exchange_with_service() returns the decoded
 * reply or an Error, and apply_exchange_outcome() turns that into a service state, an optional
 * status and at most one event for SharedState. The stream lives only within one exchange, and
 * only an ok reply delivers a status.
 */
#include "backend/exchange.h"

#include <algorithm>
#include <array>

#include "backend/decode_response.h"
#include "backend/exchange_notices.h"
#include "backend/request_line.h"
#include "core/concat.h"
#include "core/utf8.h"

namespace zelv {

namespace {

Outcome write_all(ByteStream& stream, std::string_view bytes, SteadyTime deadline) {
    while (!bytes.empty()) {
        auto written = stream.write(bytes, deadline);
        if (!written) {
            // Repeating does not extend the time allowed, as the deadline is a fixed moment, not a
            // span.
            if (written.error().has_io_kind(IoKind::interrupted)) continue;
            return std::move(written).error();
        }
        // No progress without an error would keep this loop going forever.
        if (*written == 0) return Error::io(IoKind::other, 0, "failed to write whole buffer");
        // min() guards remove_prefix(), which must not be given more than the view's size.
        bytes.remove_prefix(std::min(*written, bytes.size()));
    }
    return ok_outcome();
}

// One line, line feed included: up to the first line feed, the end of the stream or
// REPLY_LIMIT bytes. Whatever follows the line feed is dropped.
Result<std::string> read_line(ByteStream& stream, SteadyTime deadline) {
    std::string line;
    std::array<char, READ_BUFFER_SIZE> buffer;
    while (line.size() < REPLY_LIMIT) {
        // The last read shrinks to what is left: after 1048000 bytes only 576 are asked for, so
        // the line never passes REPLY_LIMIT.
        const std::size_t want = std::min(buffer.size(), REPLY_LIMIT - line.size());
        auto got = stream.read(std::span(buffer.data(), want), deadline);
        if (!got) {
            if (got.error().has_io_kind(IoKind::interrupted)) continue;
            // What came before the close is kept and returned, so an answer without a line feed
            // can still be decoded.
            if (got.error().has_io_kind(IoKind::broken_pipe)) break;  // the peer closed: end of the stream
            return std::move(got).error().with_context("reading the answer");
        }
        if (*got == 0) break;
        const std::string_view chunk(buffer.data(), std::min(*got, want));
        const std::size_t feed = chunk.find('\n');
        if (feed != std::string_view::npos) {
            line.append(chunk.substr(0, feed + 1));
            break;
        }
        line.append(chunk);
    }
    return line;
}

// Status requests fail quietly: apply_exchange_outcome() queues no problem for them.
bool is_status(const ServiceCommand& command) { return std::holds_alternative<command::Status>(command); }

}  // namespace

// The closure owns the endpoint, so the connector may outlive the caller's.
ServiceConnector service_connector(ServiceEndpoint endpoint) {
    return [endpoint = std::move(endpoint)](const std::string& path, SteadyTime deadline) {
        platform::PeerCheck check;
        if (path == endpoint.path) check.server = endpoint.peer;
        return platform::open_service_pipe(path, check, deadline);
    };
}

Result<Response> exchange_with_service(const std::string& pipe_path, const ServiceCommand& command,
                                       const ServiceConnector& connect, SteadyTime deadline) {
    const std::string request = request_line(command);
    auto opened = connect(pipe_path, deadline);
    if (!opened) return std::move(opened).error().with_context(concat("connecting to ", pipe_path));
    std::unique_ptr<ByteStream> stream = std::move(opened).value();

    if (auto written = write_all(*stream, request, deadline); !written) return std::move(written).error();
    auto line = read_line(*stream, deadline);
    stream.reset();  // closed before anything else happens
    if (!line) return std::move(line).error();

    if (!is_valid_utf8(*line)) {
        return Error::io(IoKind::invalid_data, 0, "stream did not contain valid UTF-8")
            .with_context("reading the answer");
    }
    // Empty means that the stream ended before its first byte; a bare line feed is one byte and
    // fails in decode_response() instead.
    if (line->empty()) return Error::message("the daemon hung up");
    // Leading and trailing space, tab, line feed and carriage return are allowed there, and nothing else.
    auto response = decode_response(*line);
    if (!response) return std::move(response).error().with_context("reading the answer");
    return response;
}

void apply_exchange_outcome(const ServiceCommand& command, Result<Response> outcome, SharedState& shared) {
    const bool notify = !is_status(command);
    if (!outcome) {
        Problem notice = problem_for_unreachable_service(outcome.error());
        // Reads the slug before notice is moved into the event below.
        const auto reach = notice.slug == "no_permission" ? ServiceReach::no_access : ServiceReach::needs_setup;
        shared.apply_outcome(reach, std::nullopt,
                             notify ? std::optional<ServiceEvent>(event::Problem{std::move(notice)}) : std::nullopt);
        return;
    }
    Response& response = outcome.value();
    if (auto* ok = std::get_if<response::Ok>(&response)) {
        // The version is compared before the status is moved out. Another version still delivers
        // its status, but with needs_setup.
        const auto reach =
            ok->status->version == EXPECTED_SERVICE_VERSION ? ServiceReach::ready : ServiceReach::needs_setup;
        // An ok to Pair is what sends App on to Connecting.
        const bool paired = std::holds_alternative<command::Pair>(command);
        shared.apply_outcome(reach, std::move(*ok->status),
                             paired ? std::optional<ServiceEvent>(event::Paired{}) : std::nullopt);
    } else if (std::holds_alternative<response::Update>(response)) {
        // A decoded reply other than ok counts as ready, even a refusal: the service is there and
        // answers.
        shared.apply_outcome(ServiceReach::ready, std::nullopt, std::nullopt);
    } else {
        auto& error = std::get<response::Error>(response);
        std::optional<ServiceEvent> event;
        if (notify) {
            // The service's own problem comes first; the wording of message is used only to tell
            // an unknown request from other refusals.
            if (error.problem) {
                event = event::Problem{std::move(*error.problem)};
            } else if (error.message.starts_with("bad request")) {
                event = event::Problem{old_service_problem()};
            } else {
                event = event::Problem{failed_problem()};
            }
        }
        shared.apply_outcome(ServiceReach::ready, std::nullopt, std::move(event));
    }
}

void service_round_trip(const std::string& pipe_path, const ServiceCommand& command, SharedState& shared,
                        const ServiceConnector& connect, const Clock& clock, const ExchangeLimits& limits) {
    const Millis limit = std::holds_alternative<command::Pair>(command) ? limits.pair : limits.exchange;
    apply_exchange_outcome(command, exchange_with_service(pipe_path, command, connect, clock.now() + limit), shared);
}

void service_round_trip(const std::string& pipe_path, const ServiceCommand& command, SharedState& shared) {
    const SteadyClock clock;
    service_round_trip(pipe_path, command, shared, service_connector(), clock, ExchangeLimits{});
}

}  // namespace zelv

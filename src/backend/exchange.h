#pragma once
// One exchange with the service: open the pipe, write the request line, read one reply
// line, close; the outcome lands in `shared`.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "backend/response.h"
#include "backend/service_command.h"
#include "backend/shared_state.h"
#include "core/byte_stream.h"
#include "core/clock.h"
#include "core/result.h"
#include "backend/service_pipe.h"

namespace zelv {

// Compared byte for byte with the version of an ok reply's Status.
inline constexpr std::string_view EXPECTED_SERVICE_VERSION = "0.2.13";
inline constexpr std::size_t READ_BUFFER_SIZE = 8192;
// The most bytes taken for one reply line.
inline constexpr std::size_t REPLY_LIMIT = 1048576;

// How long a whole exchange may take before it counts as failed. Pairing waits for the
// server, so it gets longer.
struct ExchangeLimits {
    Millis exchange{10'000};
    Millis pair{120'000};
};

// Opens a stream to the service at a path; an open that hangs gives up at the deadline.
using ServiceConnector =
    std::function<Result<std::unique_ptr<ByteStream>>(const std::string& path, SteadyTime deadline)>;

// Where the installed service listens and who it runs as.
struct ServiceEndpoint {
    std::string path{SERVICE_PIPE};
    platform::PeerId peer = platform::SERVICE_PEER;
};

// The real transport. At the endpoint's path the server must be the installed service; a
// path of ZELV_SOCKET's choosing needs only name a pipe. Tests point the endpoint elsewhere.
ServiceConnector service_connector(ServiceEndpoint endpoint = {});

// Opens, writes the request line, reads and decodes one reply line, closes. The stream is
// closed when this returns.
Result<Response> exchange_with_service(const std::string& pipe_path, const ServiceCommand& command,
                                       const ServiceConnector& connect, SteadyTime deadline);

// Applies what one exchange gave to `shared`, in one locked step.
void apply_exchange_outcome(const ServiceCommand& command, Result<Response> outcome, SharedState& shared);

// Both of the above, with the deadline taken from `limits`.
void service_round_trip(const std::string& pipe_path, const ServiceCommand& command, SharedState& shared,
                        const ServiceConnector& connect, const Clock& clock, const ExchangeLimits& limits);

// Over the real transport with the standard time limits.
void service_round_trip(const std::string& pipe_path, const ServiceCommand& command, SharedState& shared);

}  // namespace zelv

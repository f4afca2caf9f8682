#pragma once
// A non-blocking stream socket as a ByteStream: poll waits for each operation until its deadline.
#include "core/byte_stream.h"
#include "platform/posix/fd.h"

namespace zelv::platform {

class SocketStream final : public ByteStream {
public:
    explicit SocketStream(UniqueFd socket) : socket_(std::move(socket)) {}
    Result<std::size_t> write(std::string_view bytes, SteadyTime deadline) override;
    Result<std::size_t> read(std::span<char> into, SteadyTime deadline) override;

private:
    Outcome wait_for(short events, SteadyTime deadline);
    UniqueFd socket_;
};

}  // namespace zelv::platform

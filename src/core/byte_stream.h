#pragma once
// A connected byte stream with a deadline on every operation, so a silent peer cannot hold
// a thread for ever. The pipe transports implement it; tests hand in scripted fakes.
#include <cstddef>
#include <span>
#include <string_view>

#include "core/clock.h"
#include "core/result.h"

namespace zelv {

class ByteStream {
public:
    virtual ~ByteStream() = default;
    // Writes some of `bytes` and gives how many were taken. Fails with the kind timed_out
    // when nothing could be written by the deadline, interrupted when the system says so.
    virtual Result<std::size_t> write(std::string_view bytes, SteadyTime deadline) = 0;
    // Reads at most `into.size()` bytes; 0 is the end of the stream. The same failure kinds,
    // and broken_pipe when the peer has gone.
    virtual Result<std::size_t> read(std::span<char> into, SteadyTime deadline) = 0;
};

}  // namespace zelv

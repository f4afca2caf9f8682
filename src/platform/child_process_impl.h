#pragma once
// What each system provides behind ChildProcess.
#include <cstddef>
#include <string>

#include "platform/child_process.h"

namespace zelv::platform {

struct ChildProcess::Impl {
    virtual ~Impl() = default;
    // Bytes of output; 0 at its end or on an error.
    virtual std::size_t read_some(char* buf, std::size_t size) = 0;
    virtual void close_input() = 0;
    virtual void kill() = 0;
    virtual Result<int> wait() = 0;
    virtual Result<std::optional<int>> wait_for(Millis limit) = 0;
    virtual bool running() const = 0;

    std::string pending;  // output read past the last line handed out
};

}  // namespace zelv::platform

#pragma once
// The server end of a service pipe, for test peers that stand in for the service: a named
// pipe on Windows, a Unix-domain socket on Linux.
#include <memory>
#include <string>

#include "core/byte_stream.h"
#include "core/result.h"

namespace zelv::platform {

class PipeListener {
public:
    virtual ~PipeListener() = default;
    // Waits for the next client. On Windows the next pipe instance already listens when this
    // returns, so a client that comes right after never finds the pipe missing.
    virtual Result<std::unique_ptr<ByteStream>> accept() = 0;
};

// The pipe exists, and clients can connect, once this returns.
Result<std::unique_ptr<PipeListener>> listen_pipe(const std::string& path);

}  // namespace zelv::platform

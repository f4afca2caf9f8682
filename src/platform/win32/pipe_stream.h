#pragma once
// A pipe handle opened for overlapped I/O as a ByteStream: each operation waits until its
// deadline, then is cancelled.
#include <memory>

#include "core/byte_stream.h"
#include "platform/win32/handle.h"

namespace zelv::platform {

class PipeStream final : public ByteStream {
public:
    // `flush_on_close`: the server end waits, when it goes, until the client has read what
    // was written (closing at once could drop it).
    static Result<std::unique_ptr<ByteStream>> wrap(UniqueHandle pipe, bool flush_on_close);
    ~PipeStream() override;

    Result<std::size_t> write(std::string_view bytes, SteadyTime deadline) override;
    Result<std::size_t> read(std::span<char> into, SteadyTime deadline) override;

private:
    PipeStream(UniqueHandle pipe, UniqueHandle event, bool flush_on_close);
    Result<std::size_t> transfer(bool writing, void* data, std::size_t size, SteadyTime deadline);

    UniqueHandle pipe_;
    UniqueHandle event_;
    bool flush_on_close_;
};

}  // namespace zelv::platform

/*
 * Reads and writes an overlapped pipe with a deadline for each call. Both directions go through
 * transfer, which starts the operation, waits on the stream's one event and cancels when time runs
 * out. Because the event is shared, a stream can run only one operation at a time.
 */
#include "platform/win32/pipe_stream.h"

#include <algorithm>

#include "platform/deadline.h"
#include "platform/win32/errors.h"

namespace zelv::platform {

Result<std::unique_ptr<ByteStream>> PipeStream::wrap(UniqueHandle pipe, bool flush_on_close) {
    UniqueHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!event) return win32_error(GetLastError());
    return std::unique_ptr<ByteStream>(new PipeStream(std::move(pipe), std::move(event), flush_on_close));
}

PipeStream::PipeStream(UniqueHandle pipe, UniqueHandle event, bool flush_on_close)
    : pipe_(std::move(pipe)), event_(std::move(event)), flush_on_close_(flush_on_close) {}

PipeStream::~PipeStream() {
    // Runs before the members are destroyed, so the handle is still open. It blocks until the
    // client has read everything, without a deadline.
    if (flush_on_close_) FlushFileBuffers(pipe_.get());
}

Result<std::size_t> PipeStream::write(std::string_view bytes, SteadyTime deadline) {
    // The cast only fits the shared signature; when writing, transfer does not modify the data.
    return transfer(true, const_cast<char*>(bytes.data()), bytes.size(), deadline);
}

Result<std::size_t> PipeStream::read(std::span<char> into, SteadyTime deadline) {
    return transfer(false, into.data(), into.size(), deadline);
}

Result<std::size_t> PipeStream::transfer(bool writing, void* data, std::size_t size, SteadyTime deadline) {
    // One call moves at most 1 GiB, which also keeps the size within a DWORD. The result may
    // therefore be less than was asked for, and the caller must go on from there.
    const DWORD length = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    OVERLAPPED overlapped{};
    overlapped.hEvent = event_.get();
    ResetEvent(event_.get());
    // The byte count is left null and fetched later with GetOverlappedResult, which gives it for
    // immediate and for pending completion alike.
    const BOOL done = writing ? WriteFile(pipe_.get(), data, length, nullptr, &overlapped)
                              : ReadFile(pipe_.get(), data, length, nullptr, &overlapped);
    if (!done) {
        const DWORD code = GetLastError();
        if (code == ERROR_IO_PENDING) {
            const DWORD wait = static_cast<DWORD>(millis_until(deadline, INFINITE));
            const DWORD waited = WaitForSingleObject(event_.get(), wait);
            if (waited != WAIT_OBJECT_0) {
                // The error is read before CancelIoEx, which could overwrite it.
                const DWORD wait_code = waited == WAIT_FAILED ? GetLastError() : ERROR_TIMEOUT;
                CancelIoEx(pipe_.get(), &overlapped);
                // The buffer and the OVERLAPPED must outlive the operation: wait for the cancel.
                DWORD moved = 0;
                // The operation may have finished just before the cancel. Its bytes have then
                // really moved, so they are reported as a success rather than lost behind a
                // timeout.
                if (GetOverlappedResult(pipe_.get(), &overlapped, &moved, TRUE)) return std::size_t{moved};
                if (wait_code == ERROR_TIMEOUT) return Error::io(IoKind::timed_out, ERROR_TIMEOUT, "timed out");
                return win32_error(wait_code);
            }
        } else if (code != ERROR_MORE_DATA) {
            return win32_error(code);
        }
    }
    DWORD moved = 0;
    // The operation is complete by now, so this does not wait. A pipe closed by the other end
    // comes back as an error, not as a count of 0.
    if (!GetOverlappedResult(pipe_.get(), &overlapped, &moved, FALSE)) {
        const DWORD code = GetLastError();
        // A message longer than the buffer: what fitted was read, the rest comes next.
        if (code != ERROR_MORE_DATA) return win32_error(code);
    }
    return std::size_t{moved};
}

}  // namespace zelv::platform

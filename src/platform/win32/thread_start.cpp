#include <process.h>
#include <windows.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/thread_start_impl.h"

namespace zelv::platform {

namespace {

unsigned __stdcall run_body(void* raw) {
    const std::unique_ptr<std::function<void()>> body(static_cast<std::function<void()>*>(raw));
    (*body)();
    return 0;
}

}  // namespace

// Not std::thread: a detached thread of the toolchain's pthreads layer now and then never
// starts under Wine when the machine is busy (about one in two thousand), so its work is lost
// and whoever waits for it waits for ever. The system's own start has no such gap.
Outcome start_detached_thread(std::function<void()> body) {
    auto owned = std::make_unique<std::function<void()>>(std::move(body));
    const auto handle = _beginthreadex(nullptr, 0, run_body, owned.get(), 0, nullptr);
    if (handle == 0) {
        const int code = errno;
        return Error::io(IoKind::other, code, std::strerror(code));
    }
    owned.release();  // the thread owns it now
    CloseHandle(reinterpret_cast<HANDLE>(handle));
    return ok_outcome();
}

}  // namespace zelv::platform

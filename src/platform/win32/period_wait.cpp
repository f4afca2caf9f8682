/*
 * Blocks the calling thread for a period, on a high-resolution timer where the system offers one
 * and with Sleep otherwise.
 */
#include "platform/period_wait.h"

#include <windows.h>

#include <algorithm>

#include "platform/win32/unique_handle.h"

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace zelv::platform {

namespace {

bool wait_on_timer(Millis period) {
    UniqueHandle timer(CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                              SYNCHRONIZE | TIMER_MODIFY_STATE));
    // A system that does not know the high-resolution flag refuses the timer; false then sends
    // wait_period to Sleep.
    if (!timer) return false;
    LARGE_INTEGER due;
    // For example, 16 ms becomes -160000.
    due.QuadPart = -static_cast<LONGLONG>(period.count()) * 10000;  // negative: relative, in 100 ns
    if (!SetWaitableTimer(timer.get(), &due, 0, nullptr, nullptr, FALSE)) return false;
    return WaitForSingleObject(timer.get(), INFINITE) == WAIT_OBJECT_0;
}

}  // namespace

void wait_period(Millis period) {
    if (period.count() <= 0) return;
    // The cap keeps a huge period from being cut down by the cast or from reaching INFINITE, which
    // would sleep for good.
    if (!wait_on_timer(period)) Sleep(static_cast<DWORD>(std::min<Millis::rep>(period.count(), 0x7FFFFFFF)));
}

}  // namespace zelv::platform

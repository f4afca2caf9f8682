#pragma once
// The Windows event loop with the notification area's one call handed in, so a test can
// stand in for the shell.
#include "platform/event_loop.h"
#include "platform/win32/notify_area.h"

namespace zelv::platform {

Result<std::unique_ptr<EventLoop>> create_event_loop(ShellNotify notify);

}  // namespace zelv::platform

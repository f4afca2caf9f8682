#pragma once
// The window's client area for Microsoft Active Accessibility: the published elements as
// simple children, for screen readers and tools that speak only MSAA.
#include <memory>

#include "platform/win32/access_host.h"
#include "platform/win32/uia_api.h"

namespace zelv::platform {

// With one reference for the caller.
IAccessible* make_msaa_client(std::shared_ptr<const AccessHost> host);

}  // namespace zelv::platform

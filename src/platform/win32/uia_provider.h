#pragma once
// The window's UI Automation provider: a fragment root for the client area and one fragment
// per element of the published tree. Elements are made on demand and carry only the widget id,
// so the same element answers again in later frames and one whose widget is gone says so.
#include <memory>

#include "platform/win32/access_host.h"
#include "platform/win32/uia_api.h"

namespace zelv::platform {

// The root, with one reference for the caller.
IRawElementProviderSimple* make_uia_root(std::shared_ptr<const AccessHost> host);
// The element of a widget id under that root, with one reference for the caller.
IRawElementProviderSimple* make_uia_element(IRawElementProviderSimple* root, std::uint32_t id);

}  // namespace zelv::platform

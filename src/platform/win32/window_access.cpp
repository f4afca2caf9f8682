#include "platform/win32/window_access.h"

#include <utility>

#include "platform/access_bridge.h"
#include "platform/win32/access_host.h"
#include "platform/win32/msaa_client.h"
#include "platform/win32/uia_provider.h"

namespace zelv::platform {

WindowAccess::WindowAccess(HWND window, std::function<void()> wake)
    : bridge_(std::make_shared<AccessBridge>(std::move(wake))),
      host_(std::make_shared<const AccessHost>(AccessHost{window, bridge_})) {
    // MSAA hands its object out through COM: a single-threaded apartment on the GUI thread,
    // as a window's thread has. One the runner made already is fine.
    const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    com_initialised_ = SUCCEEDED(init);
    uia_root_ = make_uia_root(host_);
    msaa_client_ = make_msaa_client(host_);
}

WindowAccess::~WindowAccess() {
    window_destroyed();
    msaa_client_->Release();
    uia_root_->Release();
    if (com_initialised_) CoUninitialize();
}

void WindowAccess::publish(AccessTree tree) {
    const auto moved = bridge_->publish(std::move(tree));
    if (!moved) return;
    if (const auto position = bridge_->position_of(*moved)) {
        NotifyWinEvent(EVENT_OBJECT_FOCUS, host_->window, OBJID_CLIENT, static_cast<LONG>(*position + 1));
    }
    if (UiaClientsAreListening()) {
        IRawElementProviderSimple* element = make_uia_element(uia_root_, *moved);
        UiaRaiseAutomationEvent(element, uia::FOCUS_CHANGED_EVENT);
        element->Release();
    }
}

std::vector<AccessRequest> WindowAccess::take_requests() { return bridge_->take_requests(); }

std::optional<LRESULT> WindowAccess::answer_get_object(WPARAM wparam, LPARAM lparam) {
    if (destroyed_) return std::nullopt;
    const auto object = static_cast<LONG>(lparam);
    if (object == UiaRootObjectId) return UiaReturnRawElementProvider(host_->window, wparam, lparam, uia_root_);
    if (object == OBJID_CLIENT) return LresultFromObject(IID_IAccessible, wparam, msaa_client_);
    return std::nullopt;
}

void WindowAccess::window_destroyed() {
    if (destroyed_) return;
    destroyed_ = true;
    bridge_->disconnect();
    // UI Automation lets go of the root, and MSAA clients in other processes lose their proxies.
    UiaReturnRawElementProvider(host_->window, 0, 0, nullptr);
    UiaDisconnectProvider(uia_root_);
    CoDisconnectObject(msaa_client_, 0);
}

}  // namespace zelv::platform

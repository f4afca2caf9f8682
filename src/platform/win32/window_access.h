#pragma once
// A window's accessibility: serves the tree its GUI thread publishes each frame to UI
// Automation and to MSAA, and hands back what screen readers asked for. The runner makes one
// per window on the GUI thread and ends it there, forwards WM_GETOBJECT and WM_DESTROY to it,
// takes the requests at the start of each frame and publishes after drawing it.
#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/access_tree.h"

struct IAccessible;
struct IRawElementProviderSimple;

namespace zelv::platform {

class AccessBridge;
struct AccessHost;

class WindowAccess {
public:
    // `wake` runs on the screen reader's thread once a request is queued: it should make the
    // GUI thread draw a frame soon (a posted message does).
    WindowAccess(HWND window, std::function<void()> wake);
    ~WindowAccess();
    WindowAccess(const WindowAccess&) = delete;
    WindowAccess& operator=(const WindowAccess&) = delete;

    // GUI thread, once a frame; tells both interfaces when focus moved to another element.
    void publish(AccessTree tree);
    // GUI thread, at the start of a frame.
    std::vector<AccessRequest> take_requests();
    // The answer to WM_GETOBJECT, or none when the default handling should answer.
    std::optional<LRESULT> answer_get_object(WPARAM wparam, LPARAM lparam);
    // WM_DESTROY: from now on every element is gone; clients holding one are told so.
    void window_destroyed();

private:
    std::shared_ptr<AccessBridge> bridge_;
    std::shared_ptr<const AccessHost> host_;
    IRawElementProviderSimple* uia_root_ = nullptr;
    IAccessible* msaa_client_ = nullptr;
    bool com_initialised_ = false;
    bool destroyed_ = false;
};

}  // namespace zelv::platform

#pragma once
// Which window messages wait in the input queue for Dear ImGui's Win32 back end, and which
// button or key each one changes.
#include <windows.h>

#include <optional>

namespace zelv::platform {

struct QueuedMessage {
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
};

// The queue's control of an input message (a mouse button, then the keys); NO_CONTROL for
// input that changes no button or key; none for a message that is not queued input at all.
std::optional<int> input_control(UINT message, WPARAM wparam);

}  // namespace zelv::platform

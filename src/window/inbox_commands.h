#pragma once
// The commands other processes leave in the inbox, applied to the running window.
#include <span>
#include <string>

#include "platform/window_host.h"

namespace zelv {

class App;

// Restore, show and focus, in that order.
void raise_window(platform::WindowHost& host);

// In order, each compared exactly: "quit" closes the window (later lines still count), "show"
// raises it, anything else is applied as an invite link and raises it.
void handle_inbox_lines(App& app, std::span<const std::string> lines, platform::WindowHost& host);

}  // namespace zelv

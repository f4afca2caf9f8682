#pragma once
// Opening a web page in the user's browser.
#include <string_view>

#include "core/result.h"

namespace zelv::platform {

// Whether `url` may be handed to the browser: an "https://" address with a host and no blank
// or control character. The caller keeps to its own web site.
bool is_browser_address(std::string_view url);

// Opens the address in the system's browser and returns at once; an address that is not one
// for the browser is refused. Windows: ShellExecuteW "open". Elsewhere: /usr/bin/xdg-open with
// the address as its one argument, no shell, inheriting nothing, not waited for.
Outcome open_in_browser(std::string_view url);

}  // namespace zelv::platform

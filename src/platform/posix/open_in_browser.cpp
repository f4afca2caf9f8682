/*
 * Hands a checked address to the desktop's opener; nobody waits for that program, so success means
 * that it started, not that a page opened.
 */
#include "platform/open_in_browser.h"

#include <string>

#include "platform/start_program.h"

namespace zelv::platform {

Outcome open_in_browser(std::string_view url) {
    if (!is_browser_address(url)) return Error::message("not a web address for the browser");
    auto started = start_detached("/usr/bin/xdg-open", {std::string(url)});
    if (!started) return std::move(started).error().with_context("opening the browser");
    return ok_outcome();
}

}  // namespace zelv::platform

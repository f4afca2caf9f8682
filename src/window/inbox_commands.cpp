#include "window/inbox_commands.h"

#include "app/app.h"
#include "app/inbox.h"

namespace zelv {

void raise_window(platform::WindowHost& host) {
    host.restore();
    host.show();
    host.focus();
}

void handle_inbox_lines(App& app, std::span<const std::string> lines, platform::WindowHost& host) {
    for (const std::string& line : lines) {
        if (line == INBOX_QUIT) {
            host.close();
            continue;
        }
        // A line that is no valid link shows the bad-link problem; the window comes up all the same.
        if (line != INBOX_SHOW) app.apply_invite(line);
        raise_window(host);
    }
}

}  // namespace zelv

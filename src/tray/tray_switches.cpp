/*
 * Searches the arguments separately for each switch, so their order does not matter.
 */
#include "tray/tray_switches.h"

#include <algorithm>

namespace zelv {

TraySwitches read_tray_switches(std::span<const std::string> args) {
    TraySwitches switches;
    switches.demo = std::find(args.begin(), args.end(), "--demo") != args.end();
    const auto state = std::find(args.begin(), args.end(), "--state");
    // A trailing "--state" has no word after it, and reading one would run past the span.
    if (state == args.end() || state + 1 == args.end()) return switches;
    const std::string& word = *(state + 1);
    // An unknown word matches no branch and keeps DemoState::plain.
    if (word == "off") switches.state = DemoState::off;
    else if (word == "problem") switches.state = DemoState::problem;
    else if (word == "connecting") switches.state = DemoState::connecting;
    return switches;
}

}  // namespace zelv

#pragma once
// The window program's command line: its switches and the invite link among the arguments.
#include <optional>
#include <span>
#include <string>

#include "app/app.h"
#include "app/demo_start.h"

namespace zelv {

struct StartSwitches {
    bool demo = false;         // "--demo": the simulator, and nothing of the live start
    DemoSwitches demo_shape;   // read only with --demo
    ThemeChoice theme = ThemeChoice::System;
    std::optional<std::string> invite;  // the first argument that looks like a link, unchanged
};

// args: the arguments after the program name. A switch counts when an argument equals it
// exactly; position and repetition do not matter, and every other argument is ignored.
StartSwitches read_start_switches(std::span<const std::string> args);

}  // namespace zelv

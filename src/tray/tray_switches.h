#pragma once
// The tray program's command line: "--demo", and "--state" with the demo state after it.
#include <cstdint>
#include <span>
#include <string>

namespace zelv {

enum class DemoState : std::uint8_t { plain, off, problem, connecting };

struct TraySwitches {
    bool demo = false;
    DemoState state = DemoState::plain;  // only read in demo mode
    bool operator==(const TraySwitches&) const = default;
};

// args: the arguments after the program name. Whole arguments, case matters; only the
// argument after the first "--state" counts; anything else is ignored.
TraySwitches read_tray_switches(std::span<const std::string> args);

}  // namespace zelv

/*
 * Reads the command line by searching the whole argument list once per switch, so order has no
 * effect on switches.
 */
#include "window/start_switches.h"

#include <algorithm>
#include <string_view>

#include "app/invite.h"

namespace zelv {

StartSwitches read_start_switches(std::span<const std::string> args) {
    const auto given = [args](std::string_view word) { return std::find(args.begin(), args.end(), word) != args.end(); };
    StartSwitches out;
    out.demo = given("--demo");
    // Filled by position, so the order of these four words matters.
    out.demo_shape = {given("--welcome"), given("--no-service"), given("--paused"), given("--vpn")};
    // Light wins when both are given.
    if (given("--light")) {
        out.theme = ThemeChoice::Light;
    } else if (given("--dark")) {
        out.theme = ThemeChoice::Dark;
    }
    // Here order does count: with two links, the first is taken.
    const auto link = std::find_if(args.begin(), args.end(), [](const std::string& a) { return looks_like_invite(a); });
    if (link != args.end()) out.invite = *link;
    return out;
}

}  // namespace zelv

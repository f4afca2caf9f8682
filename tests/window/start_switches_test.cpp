/*
 * Pins down how a list of arguments becomes StartSwitches, by calling read_start_switches and
 * comparing the fields of the result. A table covers demo, theme and invite link together, and a
 * second test covers the flags of the demo's shape. The tests share no state and need no window.
 */
#include "window/start_switches.h"

#include <gtest/gtest.h>

#include <vector>

namespace zelv {
namespace {

using Args = std::vector<std::string>;

TEST(StartSwitches, Table) {
    struct Row {
        const char* why;
        Args args;
        bool demo;
        ThemeChoice theme;
        std::optional<std::string> invite;
    };
    // Light wins in both orders, so the last theme switch does not simply override. A link is
    // recognised despite capitals and surrounding spaces but returned unchanged, and an argument
    // that is no link is passed over: in the last row the invite is "zelv:x", the second argument.
    const Row rows[] = {
        {"nothing: live, the system's theme", {}, false, ThemeChoice::System, std::nullopt},
        {"demo anywhere", {"x", "--demo"}, true, ThemeChoice::System, std::nullopt},
        {"letter case counts", {"--Demo"}, false, ThemeChoice::System, std::nullopt},
        {"the whole argument counts", {"--demox", "-demo", "--demo="}, false, ThemeChoice::System, std::nullopt},
        {"dark", {"--dark"}, false, ThemeChoice::Dark, std::nullopt},
        {"light before dark", {"--light", "--dark"}, false, ThemeChoice::Light, std::nullopt},
        {"dark before light", {"--dark", "--light"}, false, ThemeChoice::Light, std::nullopt},
        {"two links: the first", {"zelv://pair/a.example:1/ABCD-EFGH", "https://b.example/#s=b:2&c=x"},
         false, ThemeChoice::System, "zelv://pair/a.example:1/ABCD-EFGH"},
        {"a link is kept as it stood", {"--dark", "  ZELV://Pair/x "}, false, ThemeChoice::Dark, "  ZELV://Pair/x "},
        {"a web address without '#' is no link", {"https://zelvane.com/join", "zelv:x"}, false,
         ThemeChoice::System, "zelv:x"},
    };
    // The checks do not stop the loop, so one run reports every failing row by its `why`.
    for (const auto& row : rows) {
        const StartSwitches s = read_start_switches(row.args);
        EXPECT_EQ(s.demo, row.demo) << row.why;
        EXPECT_EQ(s.theme, row.theme) << row.why;
        EXPECT_EQ(s.invite, row.invite) << row.why;
    }
}

TEST(StartSwitches, DemoShape) {
    // The shape switches stand on both sides of --demo, so position does not matter. "--Paused"
    // has a capital and must leave paused unset.
    const Args args{"--vpn", "--demo", "--welcome", "--Paused"};
    const auto shape = read_start_switches(args).demo_shape;
    EXPECT_TRUE(shape.welcome);
    EXPECT_TRUE(shape.vpn);
    EXPECT_FALSE(shape.paused);
    EXPECT_FALSE(shape.no_service);
    // No --demo here: the shape is read from its own switches, whether or not the demo is asked
    // for.
    EXPECT_TRUE(read_start_switches(Args{"--no-service", "--paused"}).demo_shape.no_service);
    EXPECT_TRUE(read_start_switches(Args{"--no-service", "--paused"}).demo_shape.paused);
}

}  // namespace
}  // namespace zelv

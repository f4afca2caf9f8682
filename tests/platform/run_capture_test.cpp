/*
 * Runs helper programs to their end through run_capture, which gives exit code, standard output
 * and standard error, and through capture_stdout, which gives the output text alone. They differ
 * on failure: an exit code other than zero is a normal result of the first and an error of the
 * second. Both take a time limit, which is generous except where running out of it is the point.
 */
#include "platform/run_capture.h"

#include <gtest/gtest.h>

#include "core/unicode_text.h"
#include "platform/path_text.h"
#include "support/helper_program.h"

namespace zelv {
namespace {

using namespace std::chrono_literals;

// Helper programs land next to the test program.
std::string helper(std::string_view name) { return platform::path_text(testing::helper_program(name)); }

// What capture_peer writes to each output when flooding.
char pattern_byte(std::size_t i, bool err) { return static_cast<char>('A' + (i * 7 + (err ? 3 : 0)) % 26); }

// A pipe usually holds far less than 1 MiB. A reader that emptied one output before turning to the
// other would leave the child blocked on the full one, and the run would end at its time limit.
TEST(RunCapture, ReadsBothFullOutputsAtOnce) {
    constexpr std::size_t MIB = 1 << 20;
    const auto got =
        platform::run_capture(testing::helper_program("capture_peer"), {"flood", std::to_string(MIB)}, 120s);
    ASSERT_TRUE(got) << got.error().to_string();
    EXPECT_EQ(got->exit_code, 0u);
    ASSERT_EQ(got->out.size(), MIB);
    ASSERT_EQ(got->err.size(), MIB);
    // Mismatches are counted, so a broken capture gives one failure and not up to two million.
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < MIB; ++i) {
        // At offset 1 standard output has H and standard error K, so swapped or mixed outputs
        // count as wrong.
        wrong += got->out[i] != pattern_byte(i, false);
        wrong += got->err[i] != pattern_byte(i, true);
    }
    EXPECT_EQ(wrong, 0u);
}

TEST(RunCapture, GivesTheExitCodeAndStandardErrorOfAFailingProgram) {
    const std::string peer = helper("capture_peer");
    const auto got = platform::run_capture(platform::path_from_utf8(peer), {"fail", "Route table gone"}, 60s);
    ASSERT_TRUE(got) << got.error().to_string();
    EXPECT_EQ(got->exit_code, 3u);
    EXPECT_EQ(trim_white_space(got->err), "Route table gone");

    const auto text = platform::capture_stdout({peer, "fail", "Route table gone"}, 60s);
    ASSERT_FALSE(text);
    // The error joins the words of the command with blanks and puts what the program wrote to
    // standard error behind them.
    EXPECT_EQ(text.error().to_string(), peer + " fail Route table gone: Route table gone");
}

TEST(RunCapture, PassesArgumentsUnchangedAndAnEmptyStandardInput) {
    // Spaces, quotes, backslashes before a quote or at the end, and the empty argument.
    const std::vector<std::string> args = {"plain", "two words", "", "a\"quote", "back\\slash\\", "C:\\Program Files\\",
                                           "x \\\"y", "\\\"", "tab\there", "-4"};
    std::vector<std::string> command = {helper("capture_peer"), "echo"};
    command.insert(command.end(), args.begin(), args.end());
    const auto echoed = platform::capture_stdout(command, 60s);
    ASSERT_TRUE(echoed) << echoed.error().to_string();
    std::vector<std::string> lines;
    for (const auto line : text_lines(*echoed)) lines.emplace_back(line);
    std::vector<std::string> want;
    // The peer prints each argument in brackets on its own line, so an empty one still shows as []
    // and a lost or added blank is visible.
    for (const auto& a : args) want.push_back("[" + a + "]");
    EXPECT_EQ(lines, want);

    const auto input = platform::capture_stdout({helper("capture_peer"), "stdin"}, 60s);
    ASSERT_TRUE(input) << input.error().to_string();
    EXPECT_EQ(trim_white_space(*input), "0");
}

TEST(RunCapture, ProgramsThatCannotRunAreErrors) {
    const std::string missing = helper("no_such_program");
    const auto got = platform::run_capture(platform::path_from_utf8(missing), {}, 60s);
    ASSERT_FALSE(got);
    // The front of the chain names the program, while the kind of failure is asked of the error as
    // a whole.
    EXPECT_EQ(got.error().chain().front(), "running " + missing);
    EXPECT_TRUE(got.error().has_io_kind(IoKind::not_found)) << got.error().to_string();

    // Nothing is looked up in the current folder or on the search path.
    const auto bare = platform::run_capture("capture_peer", {"echo"}, 60s);
    // A helper of this name does lie next to the test program, so a lookup in the current folder
    // could find it; the call must fail all the same.
    ASSERT_FALSE(bare);
    EXPECT_EQ(bare.error().chain().front(), "running capture_peer");

    const auto empty = platform::capture_stdout({}, 60s);
    ASSERT_FALSE(empty);
    EXPECT_EQ(empty.error().to_string(), "empty command");
}

TEST(RunCapture, EndsAProgramThatOutlivesItsTimeLimit) {
    const auto got = platform::run_capture(testing::helper_program("capture_hang"), {}, 100ms);
    ASSERT_FALSE(got);
    EXPECT_TRUE(got.error().has_io_kind(IoKind::timed_out)) << got.error().to_string();
}

}  // namespace
}  // namespace zelv

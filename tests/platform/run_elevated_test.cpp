/*
 * Starts helper programs through run_elevated and judges them by the exit code it returns and by a
 * file the helper writes. A start that fails gives 1, which a program may also return, so the code
 * alone cannot tell the two apart. Outside Windows, the tests that start a helper are skipped
 * where pkexec is installed.
 */
#include "platform/run_elevated.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/file_info.h"
#include "platform/path_text.h"
#include "platform/program_path.h"
#include "support/helper_program.h"
#include "support/test_paths.h"

namespace zelv {
namespace {

// The helper lies in the test program's own folder. The + 1 keeps the last separator; without a
// separator npos + 1 wraps to 0 and a bare file name is left.
std::string helper_program() {
    std::string self = platform::own_program_path().value_or("");
#ifdef _WIN32
    return self.substr(0, self.find_last_of("\\/") + 1) + "exit-with.exe";
#else
    return self.substr(0, self.find_last_of('/') + 1) + "exit-with";
#endif
}

std::string read_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(RunElevated, StartsTheProgramWithItsParametersAndGivesItsExitCode) {
#ifndef _WIN32
    if (platform::path_exists("/usr/bin/pkexec")) GTEST_SKIP() << "pkexec would ask for a password";
#endif
    struct Case {
        const char* code;
        std::uint32_t expected;
    };
    // No case uses 1, because a failed start would give the same code and pass for a success.
    std::vector<Case> cases = {{"0", 0}, {"3", 3}};
#ifdef _WIN32
    cases.push_back({"1223", 1223});  // a code beyond one byte comes back whole
#endif
    testing::TempDir dir;
    // u8string gives UTF-8 on every platform, where string() on Windows would use the local code
    // page. Its char8_t text has to be copied to become a std::string.
    const std::u8string out8 = (dir.path() / "args.txt").u8string();
    const std::string out(out8.begin(), out8.end());
    for (const Case& c : cases) {
        EXPECT_EQ(platform::run_elevated(helper_program(), {out, c.code, "--purge"}), c.expected) << c.code;
        // Each run has to replace the file: if the helper appended, the second case would find two
        // lines.
        EXPECT_EQ(read_file(dir.path() / "args.txt"), out + " " + c.code + " --purge\n");
    }
}

TEST(RunElevated, AProgramThatCannotStartGivesOne) {
    testing::TempDir dir;
    const std::u8string missing = (dir.path() / "no-such-program.exe").u8string();
    EXPECT_EQ(platform::run_elevated(std::string(missing.begin(), missing.end()), {"install"}), 1u);
}

#ifndef _WIN32
// On Windows the system's elevation starts the program, from outside this process; the
// stand-in starts it itself.
TEST(RunElevated, TheChildInheritsNothing) {
    if (platform::path_exists("/usr/bin/pkexec")) GTEST_SKIP() << "pkexec would ask for a password";
    testing::TempDir dir;
    // A descriptor left inheritable, as a library may leave one.
    std::FILE* held = std::fopen(platform::path_text(dir.path() / "held").c_str(), "w");
    ASSERT_NE(held, nullptr);
    const auto report = dir.path() / "report";
    testing::ScopedEnv env({{"ZELV_START_PROBE_REPORT", platform::path_text(report)}});
    EXPECT_EQ(platform::run_elevated(platform::path_text(testing::helper_program("start_probe")), {"descriptors"}),
              0u);
    // Closed only after the run. Were held shut earlier, the list of descriptors would be empty
    // whether or not the child inherits.
    std::fclose(held);
    // The empty list after descriptors= shows that held did not reach the child, although fopen
    // leaves its descriptor inheritable.
    EXPECT_EQ(read_file(report), "arguments=1\nstdin=null\nstdout=null\nstderr=null\nargument=descriptors\ndescriptors=\n");
}
#endif

}  // namespace
}  // namespace zelv

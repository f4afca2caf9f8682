/*
 * Writes one variable of the test process as text, as an empty string and as nothing, and reads it
 * back through two readers, which must keep empty apart from unset. The variable is shared by the
 * whole process, so what one step sets is what the next one reads. The last test looks for the
 * test binary's name in the path the program reports for itself.
 */
#include <gtest/gtest.h>

#include "platform/env.h"
#include "platform/program_path.h"
#include "support/helper_program.h"

namespace zelv {
namespace {

TEST(Env, SetEmptyAndUnsetAreTold) {
    // The bytes C3 BC are one UTF-8 letter outside ASCII, so a lossy conversion on the way in or
    // out would show.
    platform::set_env("ZELV_TEST_VARIABLE", "v\xC3\xBC");
    EXPECT_EQ(platform::get_env("ZELV_TEST_VARIABLE"), "v\xC3\xBC");
    platform::set_env("ZELV_TEST_VARIABLE", "");
    EXPECT_EQ(platform::get_env("ZELV_TEST_VARIABLE"), "");
    platform::set_env("ZELV_TEST_VARIABLE", std::nullopt);
    EXPECT_EQ(platform::get_env("ZELV_TEST_VARIABLE"), std::nullopt);
}

TEST(Env, TheUnicodeReaderRefusesWhatIsNoUnicodeText) {
    testing::ScopedEnv restore({{"ZELV_TEST_VARIABLE", std::nullopt}});
    EXPECT_EQ(platform::get_env_unicode("ZELV_TEST_VARIABLE"), std::nullopt);
    platform::set_env("ZELV_TEST_VARIABLE", "D:\\Programme \xC3\xBC");
    EXPECT_EQ(platform::get_env_unicode("ZELV_TEST_VARIABLE"), "D:\\Programme \xC3\xBC");
    platform::set_env("ZELV_TEST_VARIABLE", "");
    EXPECT_EQ(platform::get_env_unicode("ZELV_TEST_VARIABLE"), "");
    // From here nullopt means refused, not unset: the plain reader below still finds a value that
    // begins with the drive.
    testing::set_env_not_unicode("ZELV_TEST_VARIABLE", "D:\\");
    EXPECT_EQ(platform::get_env_unicode("ZELV_TEST_VARIABLE"), std::nullopt);
    // The plain reader still gives something, with the bad part replaced or kept as it is.
    EXPECT_TRUE(platform::get_env("ZELV_TEST_VARIABLE").value_or("").starts_with("D:\\"));
}

TEST(ProgramPath, NamesThisTestProgram) {
    const auto path = platform::own_program_path();
    ASSERT_TRUE(path);
    EXPECT_NE(path->find("test_platform"), std::string::npos) << *path;
}

}  // namespace
}  // namespace zelv

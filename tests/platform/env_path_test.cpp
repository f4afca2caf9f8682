#include <gtest/gtest.h>

#include "platform/env.h"
#include "platform/program_path.h"

namespace zelv {
namespace {

TEST(Env, SetEmptyAndUnsetAreTold) {
    platform::set_env("ZELV_TEST_VARIABLE", "v\xC3\xBC");
    EXPECT_EQ(platform::get_env("ZELV_TEST_VARIABLE"), "v\xC3\xBC");
    platform::set_env("ZELV_TEST_VARIABLE", "");
    EXPECT_EQ(platform::get_env("ZELV_TEST_VARIABLE"), "");
    platform::set_env("ZELV_TEST_VARIABLE", std::nullopt);
    EXPECT_EQ(platform::get_env("ZELV_TEST_VARIABLE"), std::nullopt);
}

TEST(ProgramPath, NamesThisTestProgram) {
    const auto path = platform::own_program_path();
    ASSERT_TRUE(path);
    EXPECT_NE(path->find("test_platform"), std::string::npos) << *path;
}

}  // namespace
}  // namespace zelv

/*
 * Compares a new file's last write time with the platform layer's own clock, then checks how a
 * file is created or emptied and where temporary files go. File times and clock share one epoch
 * and unit, which is why they can be subtracted. Outside Windows the folder follows TMPDIR, which
 * belongs to the whole process.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/file_info.h"
#include "platform/files.h"
#include "platform/system_time.h"
#include "platform/user_folders.h"
#include "support/helper_program.h"
#include "support/test_paths.h"

namespace zelv {
namespace {

TEST(FileTimes, AFileJustWrittenIsDatedNowInTheSameUnits) {
    testing::TempDir dir;
    const auto file = dir.path() / "marker";
    EXPECT_FALSE(platform::file_information(file));
    const platform::SystemTime before = platform::system_time_now();
    ASSERT_TRUE(platform::create_or_truncate(file));
    const auto info = platform::file_information(file);
    ASSERT_TRUE(info);
    // Wide bounds: they hold on any machine, yet a wrong epoch or unit misses by years.
    const auto age = platform::system_time_now() - info->last_write;
    // A file system may stamp with a clock slightly ahead of the one read here, so a small
    // negative age passes.
    EXPECT_GT(age, -std::chrono::seconds(5));
    EXPECT_LT(age, std::chrono::minutes(5));
    // Windows' own epoch: 2020 lies about 13.2e16 units after 1601.
    EXPECT_GT(before.since_1601.count(), 132'223'104'000'000'000);
}

TEST(CreateOrTruncate, CreatesEmptiesAndFailsWithoutAFolder) {
    testing::TempDir dir;
    const auto file = dir.path() / "marker";
    ASSERT_TRUE(platform::append_to_file(file, "old content"));
    ASSERT_TRUE(platform::create_or_truncate(file));
    EXPECT_EQ(platform::read_file(file).value(), "");
    // The folder gone was never made, so the call must fail instead of creating it, and the error
    // has to name the step.
    const Outcome missing = platform::create_or_truncate(dir.path() / "gone" / "marker");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().to_string().find("creating"), std::string::npos);
}

TEST(TemporaryFolder, IsAFolderThatExists) {
    const auto folder = platform::temporary_folder();
    ASSERT_TRUE(folder);
    EXPECT_TRUE(std::filesystem::is_directory(*folder));
#ifndef _WIN32
    {
        // The block ends this object before the next one is made for the same variable, so the two
        // never overlap.
        testing::ScopedEnv env({{"TMPDIR", "/var/tmp"}});
        EXPECT_EQ(platform::temporary_folder(), std::filesystem::path("/var/tmp"));
    }
    testing::ScopedEnv env({{"TMPDIR", ""}});
    EXPECT_EQ(platform::temporary_folder(), std::filesystem::path("/tmp")) << "set but empty counts as unset";
#endif
}

}  // namespace
}  // namespace zelv

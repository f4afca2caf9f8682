// Web addresses for the browser, and a detached start that hands over its arguments (the
// browser's opener on Linux is one).
#include "platform/open_in_browser.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "platform/path_text.h"
#include "platform/start_program.h"
#include "support/helper_program.h"
#include "support/test_paths.h"

namespace zelv {
namespace {

TEST(OpenInBrowser, OnlyHttpsAddressesWithAHostAndNoBlanks) {
    struct Case {
        const char* url;
        bool accepted;
    };
    const Case cases[] = {
        {"https://zelvane.com/terms", true},
        {"https://zelvane.com", true},
        {"https://zelvane.com/privacy#top", true},
        {"http://zelvane.com/terms", false},     // not encrypted
        {"HTTPS://zelvane.com/terms", false},    // we write our own addresses in lower case
        {"file:///etc/passwd", false},
        {"zelv://pair/vpn.example.net/ABCD-EFGH", false},
        {"https://", false},                     // no host
        {"https:///terms", false},
        {"https://zelvane.com/a b", false},       // a blank
        {"https://zelvane.com/\n--new-window", false},
        {"https://zelvane.com/\x7f", false},
        {" https://zelvane.com/terms", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // The address is printed with a failure, since the line alone would not tell which row it
        // was.
        EXPECT_EQ(platform::is_browser_address(c.url), c.accepted) << c.url;
    }
}

TEST(OpenInBrowser, RefusesOtherAddressesWithoutStartingAnything) {
    // Has a host and no blanks, so the scheme alone is the reason for the refusal.
    const auto refused = platform::open_in_browser("http://zelvane.com/terms");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().to_string(), "not a web address for the browser");
}

TEST(StartDetached, HandsOverItsArgumentsAsTheyAre) {
    testing::TempDir dir;
    const auto report = dir.path() / "report";
    // The probe learns from this variable where to write, so it must be set before the start for
    // the child to receive it.
    testing::ScopedEnv env({{"ZELV_START_PROBE_REPORT", platform::path_text(report)}});
    // The ampersand, quotes and semicolon would be taken apart by a shell, so a start that went
    // through one would show up in the report.
    const std::string url = "https://zelvane.com/terms?a=1&b=\"2\";x";
    ASSERT_TRUE(platform::start_detached(testing::helper_program("start_probe"), {url, "two words"}));
    // The started program runs on its own, so the arrival of its report is the sign that it has
    // run.
    ASSERT_TRUE(testing::wait_for_file(report));
    EXPECT_EQ(platform::read_file(report).value(),
              "arguments=2\nstdin=null\nstdout=null\nstderr=null\nargument=" + url + "\nargument=two words\n");
}

}  // namespace
}  // namespace zelv

// Which addresses the window's links may open: pages of the product's own web site only.
#include <gtest/gtest.h>

#include <string>

#include "ui/screens/web_site.h"

namespace zelv {
namespace {

TEST(WebSite, OnlyPagesUnderTheWebBaseAreOpened) {
    const std::string base(web_base());
    const struct {
        std::string url;
        bool page;
        const char* why;
    } rows[] = {
        {terms_address(), true, "the terms"},
        {privacy_address(), true, "the privacy notice"},
        {base + "/", false, "the bare base is no page"},
        {base, false, "the base itself"},
        {base + ".evil.example/terms", false, "another host that begins like ours"},
        {base + "@evil.example/terms", false, "user information is another host"},
        {"http" + base.substr(5) + "/terms", false, "not https"},
        {"", false, "empty"},
    };
    for (const auto& row : rows) EXPECT_EQ(is_web_site_page(row.url), row.page) << row.why << ": " << row.url;
}

}  // namespace
}  // namespace zelv

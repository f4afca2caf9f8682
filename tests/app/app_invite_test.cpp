/*
 * Checks how an invite link changes the pairing form. Each row puts the App in a state with every
 * affected field already set, applies one link and compares the whole form. A good link fills and
 * locks the form; a refused one leaves what was typed and shows a notice.
 */
#include <gtest/gtest.h>

#include "app/app.h"
#include "app/demo_backend.h"
#include "support/fake_clock.h"

namespace zelv {
namespace {

// The rows pin what is forgiven and what is not. Blanks around the link, a lower-case code and a
// missing dash pass: abcdefgh becomes ABCD-EFGH. A blank inside the code, an underscore in the
// host and an upper-case ZELV scheme are refused.
TEST(AppInvite, FillsTheFormOrShowsWhyNot) {
    struct Row {
        const char* link;
        const char* problem_what;  // nullptr: accepted
        const char* server;
        const char* code;
        // An accepted link without a name clears the old one; a refused link keeps it.
        std::optional<std::string> name;
    };
    // The form before each link: typed by hand, with a name left from an earlier link.
    const char* TYPED_SERVER = "typed.example:7400";
    const char* TYPED_CODE = "typed";
    const Row rows[] = {
        {"  https://zelvane.com/join#s=pair.example%3A7400&c=abcd efgh&n=%20Ana%20\n", "The code in that link is not valid.",
         TYPED_SERVER, TYPED_CODE, "Old"},
        {"https://zelvane.com/join#s=pair.example%3A7400&c=abcdefgh&n=%20Ana%20", nullptr, "pair.example:7400",
         "ABCD-EFGH", "Ana"},
        {"\tzelv://pair/[2001:db8::1]:7400/wxyz-2345 ", nullptr, "[2001:db8::1]:7400", "WXYZ-2345", std::nullopt},
        {"https://zelvane.com/join#s=bad_host%3A7400&c=ABCD-EFGH", "The server in that link is not valid.",
         TYPED_SERVER, TYPED_CODE, "Old"},
        {"ZELV://pair/pair.example:7400/ABCD-EFGH", "That is not a Zelvane invite link.", TYPED_SERVER, TYPED_CODE,
         "Old"},
        {"", "That is not a Zelvane invite link.", TYPED_SERVER, TYPED_CODE, "Old"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.link);
        testing::FakeClock clock;
        App app(std::make_unique<DemoBackend>(clock), clock);
        app.server_field = TYPED_SERVER;
        app.code_field = TYPED_CODE;
        // These start out opposite to what is expected below, so the checks prove that
        // apply_invite changes them and does not just find them so.
        app.invite_name = "Old";
        app.key_mode = true;
        app.celebrate = true;
        app.problem = Problem{"earlier", "", "", ""};
        app.apply_invite(row.link);

        // The first three hold for refused links too: the pairing form is opened either way, so
        // that the notice can be seen there.
        EXPECT_TRUE(app.repairing);
        EXPECT_FALSE(app.celebrate);
        EXPECT_FALSE(app.key_mode);
        EXPECT_EQ(app.server_field, row.server);
        EXPECT_EQ(app.code_field, row.code);
        EXPECT_EQ(app.invite_name, row.name);
        const bool accepted = row.problem_what == nullptr;
        EXPECT_EQ(app.server_locked, accepted);
        EXPECT_EQ(app.invite_loaded, accepted);
        if (accepted) {
            // The earlier problem must be gone, not merely replaced.
            EXPECT_FALSE(app.problem);
        } else {
            ASSERT_TRUE(app.problem);
            EXPECT_EQ(app.problem->slug, "bad_link");
            EXPECT_EQ(app.problem->what, row.problem_what);
        }
    }
}

}  // namespace
}  // namespace zelv

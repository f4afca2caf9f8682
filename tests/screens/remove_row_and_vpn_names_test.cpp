// The removal row shared by two screens, and where the other-VPN names come from.
#include <gtest/gtest.h>

#include "app/app.h"
#include "support/fake_clock.h"
#include "support/stub_backend.h"
#include "support/ui/harness.h"
#include "ui/screens/other_vpn_names.h"
#include "ui/screens/remove_row.h"

namespace zelv {
namespace {

// Checks two small pieces shared by screens, each on an App with a fake clock and a stub backend.
// The removal row is drawn alone in a harness and clicked, and the App's problem and stage are
// read afterwards. The VPN names are asked for directly, with this backend's list and the status
// holding different names so that the answer reveals its source.
class WatchBackend final : public testing::StubBackend {
public:
    std::vector<std::string> other_vpns() override { return {"WireSpan"}; }
};

TEST(RemoveRow, HidesTheShownProblemAndOpensTheConfirmation) {
    for (const Palette& palette : {LIGHT_PALETTE, DARK_PALETTE}) {
        testing::FakeClock clock;
        App app(std::make_unique<testing::StubBackend>(), clock);
        // Set beforehand so that the click has something to clear.
        app.problem = Problem{"bad_code", "That code did not work", "", ""};
        testing::UiHarness h;
        h.set_palette(palette);
        h.show([&](Ui& ui, const Palette& p) { draw_remove_row(app, ui, p); });
        h.frame();
        const AccessNode* node = h.node("Remove Zelvane");
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->tooltip, "Takes Zelvane off this computer.");
        ASSERT_TRUE(h.click("Remove Zelvane"));
        EXPECT_FALSE(app.problem.has_value());
        EXPECT_EQ(app.remove_stage, RemoveStage::Confirm);
    }
}

TEST(OtherVpnNames, TheWatchWhileTheServiceIsUnreachableThenTheStatus) {
    testing::FakeClock clock;
    App app(std::make_unique<WatchBackend>(), clock);
    app.status.vpns = {"TunnelBox"};
    // The status keeps its own name throughout, so an answer of "WireSpan" can only have come from
    // the backend.
    for (const ServiceReach reach : {ServiceReach::looking, ServiceReach::needs_setup, ServiceReach::no_access}) {
        app.reach = reach;
        EXPECT_EQ(other_vpn_names(app), std::vector<std::string>{"WireSpan"});
    }
    app.reach = ServiceReach::ready;
    EXPECT_EQ(other_vpn_names(app), std::vector<std::string>{"TunnelBox"});
}

}  // namespace
}  // namespace zelv

// The frame update around the screens: the inbox, the backend, the first frame, the window
// requests and the release of the App.
#include <gtest/gtest.h>

#include <fstream>

#include "app/data_folder.h"
#include "support/test_paths.h"
#include "window_rig.h"

namespace zelv {
namespace {

using testing::WindowRig;
using Requests = std::vector<std::string>;

// What the window is asked for, in this order, when an inbox line should bring it to the front.
const Requests RAISE{"restore", "show", "focus"};

// A live App with an inbox in a folder of its own. The App is told the folder only through the
// path of its hints file.
struct InboxRig : WindowRig {
    testing::TempDir dir;
    InboxRig() {
        app().hints_file = dir.path() / HINTS_FILE_NAME;
        app().live = true;
    }
    // Binary, so that "\n" is not turned into "\r\n" on Windows. The stream is a temporary and
    // closes at the end of the statement, so the file is complete before the next frame reads it.
    void post(const std::string& text) { std::ofstream(inbox_path(dir.path()), std::ios::binary) << text; }
    bool inbox_exists() const { return std::filesystem::exists(inbox_path(dir.path())); }
};

// A close is a request to the host and does not end the handling: the link after it still fills
// the form and raises the window. The inbox is gone after the frame, so the second frame finds
// nothing to repeat.
TEST(FrameUpdate, QuitThenALinkInOneBatch) {
    InboxRig rig;
    rig.post("quit\nzelv://pair/pair.example:7400/ABCD-EFGH\n");
    rig.frame();
    EXPECT_EQ(rig.host.requests, (Requests{"close", "restore", "show", "focus"}))
        << "the close is asked for and the rest of the batch still handled";
    EXPECT_EQ(rig.app().server_field, "pair.example:7400");
    EXPECT_EQ(rig.app().code_field, "ABCD-EFGH");
    EXPECT_TRUE(rig.app().invite_loaded);
    EXPECT_FALSE(rig.inbox_exists());
    rig.frame();
    EXPECT_EQ(rig.host.requests.size(), 4u) << "each line once";
}

// A line that is not exactly a command is taken for a link, so "Show", "show " and even an empty
// line end as a bad link. The window is raised in each case, so that the problem can be seen.
TEST(FrameUpdate, OnlyTheExactWordsAreCommands) {
    struct Case {
        const char* line;
        bool bad_link;
    };
    const Case cases[] = {
        {"show", false}, {"Show", true}, {"show ", true}, {"", true}, {" quit", true},
    };
    InboxRig rig;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.line + "\"");
        // The rig is shared, so the traces of the line before are cleared; a leftover problem
        // would make a good "show" look bad.
        rig.host.requests.clear();
        rig.app().problem.reset();
        rig.app().repairing = false;
        rig.post(std::string(c.line) + "\n");
        rig.frame();
        EXPECT_EQ(rig.host.requests, RAISE);
        EXPECT_EQ(rig.app().problem.has_value(), c.bad_link);
        if (c.bad_link) {
            EXPECT_EQ(rig.app().problem->slug, "bad_link");
            EXPECT_TRUE(rig.app().repairing) << "the setup form comes up";
        }
    }
}

// The rig posts a real command, so an App that is not live must neither act on it nor remove the
// file.
TEST(FrameUpdate, TheDemoLeavesTheInboxAlone) {
    InboxRig rig;
    rig.app().live = false;
    rig.post("quit\n");
    rig.frames(2);
    EXPECT_TRUE(rig.inbox_exists());
    EXPECT_TRUE(rig.host.requests.empty());
}

// Polling after drawing would show the new status one frame late; here a single frame has to both
// take it and draw it.
TEST(FrameUpdate, PollsTheBackendBeforeDrawing) {
    WindowRig rig;
    Status waiting;
    waiting.state = ConnState::connecting;
    waiting.waiting = true;
    waiting.server = "svc.example:7400";
    rig.script.statuses.push_back(waiting);
    rig.frame();
    EXPECT_EQ(rig.app().status, waiting);
    EXPECT_NE(rig.node("Waiting for approval"), nullptr) << "shown in the frame that took the status";
    // The sum is 264; item spacing slipped in between the parts would push the line further down.
    EXPECT_EQ(rig.node("Waiting for approval")->rect.min.y, 20 + 28 + 8 + 190 + 18) << "margin and no item spacing";
}

TEST(FrameUpdate, TheRemovedScreensCloseClosesTheWindow) {
    WindowRig rig;
    rig.app().remove_stage = RemoveStage::Removed;
    rig.frame();
    ASSERT_TRUE(rig.click("Close"));
    EXPECT_EQ(rig.host.requests, (Requests{"close"}));
}

TEST(FrameUpdate, FontsAndStyleAreSetOnceOnTheFirstFrame) {
    WindowRig rig;
    rig.app().celebrate = true;
    EXPECT_FALSE(rig.app().fonts_installed);
    const ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    // Counted before the first frame, as the rig has already filled the atlas; the later frames
    // must leave the count as it is.
    const int fonts = atlas->Fonts.Size;
    rig.frame();
    EXPECT_TRUE(rig.app().fonts_installed);
    rig.frames(2);
    EXPECT_EQ(ImGui::GetIO().Fonts, atlas);
    EXPECT_EQ(atlas->Fonts.Size, fonts) << "frames add no fonts";

    // The animation setting of the first frame stays: a later change is not applied.
    rig.app().animate = false;
    ImGui::GetIO().MousePos = rig.node("See my connections")->rect.centre();
    rig.frame();
    // A value here means that the Ui wants another frame soon, so the fade is still under way.
    EXPECT_TRUE(rig.window->ui().next_frame_in()) << "the hover still fades";
}

// The reverse of the test above: animations turned on after the first frame do not bring fades
// back, so the hover asks for no further frame.
TEST(FrameUpdate, WithoutAnimationsOnTheFirstFrameEveryFadeIsInstant) {
    WindowRig rig;
    rig.app().celebrate = true;
    rig.app().animate = false;
    rig.frame();
    rig.app().animate = true;
    ImGui::GetIO().MousePos = rig.node("See my connections")->rect.centre();
    rig.frame();
    EXPECT_FALSE(rig.window->ui().next_frame_in());
}

TEST(FrameUpdate, FontsAreBuiltAgainForANewScale) {
    WindowRig rig;
    rig.frame();
    // Replaces the fonts with ones twice the size; the atlas is then built again before anything
    // is drawn with it.
    rig.window->build_fonts(2);
    rig.build_atlas();
    const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    // Had the old fonts stayed, the atlas would hold more entries than FONT_SIZES.
    ASSERT_EQ(atlas.ConfigData.Size, static_cast<int>(FONT_SIZES.size())) << "the old fonts are gone";
    EXPECT_EQ(atlas.ConfigData[0].SizePixels, FONT_SIZES[0].size * 2);
    EXPECT_EQ(rig.window->ui().fonts().display_scale(), 2) << "the Ui draws with the new fonts";
    // The lookup must give a font of the new atlas; a pointer kept from the old one would no
    // longer be valid.
    EXPECT_EQ(rig.window->ui().fonts().get(semi(28)), atlas.Fonts[6]);
    rig.frame();
}

// The backend has to go while the rest of the App is still whole, since its release may read the
// App, as the callback here does.
TEST(FrameUpdate, ClosingReleasesTheBackendFirst) {
    // These two strings come before the rig, so they outlive it and the callback can write to them
    // however the test ends.
    std::string link_at_release;
    std::string server_at_release;
    WindowRig rig;
    const App* app = &rig.app();
    // Copies the values out at the moment of release; looking at the App after the reset would
    // read freed memory.
    rig.script.on_release = [&] {
        link_at_release = app->link_history.empty() ? "" : app->link_history.begin()->first;
        server_at_release = app->server_field;
    };
    Status status;
    status.server = "svc.example:7400";
    status.links.push_back(Link{"en0"});
    rig.script.statuses.push_back(status);
    rig.frame();
    // Destroys the window and with it the App, which sets off the callback.
    rig.window.reset();
    EXPECT_EQ(link_at_release, "en0") << "the histories were still there";
    EXPECT_EQ(server_at_release, "svc.example:7400");
}

}  // namespace
}  // namespace zelv

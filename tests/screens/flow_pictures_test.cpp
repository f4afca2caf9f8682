// Pictures of every flow screen in both palettes, for a person to look at, in the build
// folder's test-output/screens/. CI compares them between the Linux and the Windows build,
// all but the removed screen, whose wording differs by system.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "screen_rig.h"
#include "support/test_paths.h"

namespace zelv {
namespace {

// Writes the harness's current picture as a PNG and tells whether that worked. The caller has to
// draw a frame after changing the state, or the change is not in the picture.
bool save_screen_picture(const testing::UiHarness& h, const std::string& name) {
    const auto dir = testing::test_output_dir() / "screens";
    std::error_code ec;
    // Passing an error code keeps a file system error from throwing here. If the folder cannot be
    // made, writing the picture into it is what fails.
    std::filesystem::create_directories(dir, ec);
    const testing::Image image = h.snapshot();
    return testing::write_png(dir / (name + ".png"), image.width, image.height, image.rgba);
}

TEST(FlowPictures, EveryFlowScreenInBothPalettes) {
    struct Picture {
        const char* name;
        // Brings a fresh rig into the state to be shown. It only sets fields and draws nothing;
        // the frame comes afterwards in the loop.
        std::function<void(testing::ScreenRig&)> set_up;
    };
    const Picture pictures[] = {
        {"removal-confirm", [](testing::ScreenRig& r) { r.app.remove_stage = RemoveStage::Confirm; }},
        {"removal-problem",
         [](testing::ScreenRig& r) {
             r.app.remove_stage = RemoveStage::Confirm;
             r.app.problem = Problem{"remove_declined", "Zelvane was not removed.",
                                     "Say yes when the system asks for permission.", ""};
         }},
        {"removal-removing", [](testing::ScreenRig& r) { r.app.remove_stage = RemoveStage::Removing; }},
        {"removal-hint",
         [](testing::ScreenRig& r) {
             // The hint comes from the rig's script and not from the App, so both are set for this
             // picture.
             r.script.hint = std::string(UNINSTALL_HINT);
             r.app.remove_stage = RemoveStage::Confirm;
         }},
        {"removed", [](testing::ScreenRig& r) { r.app.remove_stage = RemoveStage::Removed; }},
        {"celebration",
         [](testing::ScreenRig& r) {
             r.app.celebrate = true;
             r.app.status.server = "svc.example:7400";
             r.app.status.site = "kitchen-laptop";
             // One of the three links is down, so the sentence on the picture counts two.
             r.app.status.links = {testing::link("en0", true), testing::link("wlan0", true),
                                   testing::link("usb0", false)};
         }},
        {"waiting",
         [](testing::ScreenRig& r) {
             r.app.status.waiting = true;
             r.app.status.server = "svc.example:7400";
         }},
        {"looking", [](testing::ScreenRig& r) { r.app.reach = ServiceReach::looking; }},
    };
    for (const Palette& palette : {LIGHT_PALETTE, DARK_PALETTE}) {
        for (const Picture& p : pictures) {
            // A new rig for each picture keeps flags such as celebrate or waiting from reaching
            // the next one.
            testing::ScreenRig rig(palette, ImVec2(480, 640));
            p.set_up(rig);
            rig.h.frame();
            // The shade in the name keeps the second palette from overwriting the first: eight
            // pictures in two palettes make 16 files. A failed write is reported and the remaining
            // pictures are still made.
            EXPECT_TRUE(save_screen_picture(rig.h, std::string(p.name) + "-" + testing::shade(palette))) << p.name;
        }
    }
}

}  // namespace
}  // namespace zelv

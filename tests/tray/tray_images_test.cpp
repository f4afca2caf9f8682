/*
 * Passes the whole rendered icon set through the platform's image creation and reads it back, to
 * prove that the round trip keeps the pixels.
 */
#include <gtest/gtest.h>

#include "platform/event_loop.h"
#include "platform/notify_area.h"
#include "tray/tray_sim.h"

namespace zelv {
namespace {

// On Windows the images go through CreateIconIndirect and come back through GetIconInfo
// and GetDIBits.
TEST(TrayImages, TheNotificationAreaGetsTheRenderersPixels) {
    auto loop = platform::create_event_loop();
    // Stops the test on failure, since the loop is dereferenced below.
    ASSERT_TRUE(loop.ok()) << loop.error().to_string();
    const TrayIcons& icons = testing::rendered_icons();
    std::vector<const IconPixels*> all{&icons.off_icon, &icons.alert_icon, &icons.connected_icon};
    for (const auto& frame : icons.connecting_frames) all.push_back(&frame);
    for (const auto& frame : icons.connected_frames) all.push_back(&frame);
    for (const IconPixels* pixels : all) {
        auto image = (*loop)->shell().create_image(*pixels);
        ASSERT_TRUE(image.ok()) << image.error().to_string();
        auto back = (*image)->read_pixels();
        ASSERT_TRUE(back.ok()) << back.error().to_string();
        // Given both ends of both ranges, std::equal also fails when the sizes differ, so a short
        // read cannot pass.
        EXPECT_TRUE(std::equal(back->begin(), back->end(), pixels->begin(), pixels->end()))
            << testing::icon_name(*pixels);
    }
}

}  // namespace
}  // namespace zelv

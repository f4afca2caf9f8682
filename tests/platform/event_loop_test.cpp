/*
 * Runs the platform's event loop with a scripted handler and checks what ends its waits: a post
 * from another thread, or the time the handler asked for. run blocks the test thread until a
 * callback calls exit on the loop control, so a script that never exits would hang the test. The
 * image test needs only the tray shell of a loop it never runs, and sends pixels into an image and
 * back.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/event_loop.h"
#include "platform/notify_area.h"

namespace zelv::platform {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

struct Script final : LoopHandler {
    std::function<void(WakeCause, LoopControl&)> on_wake;
    std::function<void(TrayUserEvent, LoopControl&)> on_event;
    void new_events(WakeCause cause, LoopControl& loop) override { on_wake(cause, loop); }
    void user_event(TrayUserEvent event, LoopControl& loop) override { on_event(std::move(event), loop); }
};

TEST(EventLoop, APostFromAnotherThreadWakesTheLoop) {
    auto loop = create_event_loop();
    ASSERT_TRUE(loop.ok()) << loop.error().to_string();
    std::vector<WakeCause> causes;
    std::vector<TrayUserEvent> events;
    std::thread poster;
    Script script;
    script.on_wake = [&](WakeCause cause, LoopControl& control) {
        causes.push_back(cause);
        if (cause != WakeCause::start) return;
        // Far away: the post, not the time, must end the wait.
        control.wait_until(steady_clock::now() + std::chrono::hours(1));
        // Started from the start wake, so the post cannot come before run is under way. The proxy
        // is fetched on the loop's own thread and handed to the lambda, which touches neither the
        // loop nor the vectors.
        poster = std::thread([proxy = (*loop)->proxy()] { proxy->post({TrayUserEvent::Kind::menu, "5"}); });
    };
    script.on_event = [&](TrayUserEvent event, LoopControl& control) {
        events.push_back(std::move(event));
        control.exit();
    };
    EXPECT_TRUE((*loop)->run(script).ok());
    // A std::thread that is still joinable when destroyed ends the whole program, so the join has
    // to come before the test returns.
    poster.join();
    EXPECT_EQ(events, (std::vector<TrayUserEvent>{{TrayUserEvent::Kind::menu, "5"}}));
    // The post may land before the loop sleeps (then it comes with the start) or after.
    for (const WakeCause cause : causes) EXPECT_NE(cause, WakeCause::resume_time_reached);
    EXPECT_FALSE((*loop)->proxy()->post({})) << "the loop has ended";
}

TEST(EventLoop, WakesWhenTheTimeComesAndNotBefore) {
    auto loop = create_event_loop();
    ASSERT_TRUE(loop.ok()) << loop.error().to_string();
    SteadyTime due{};
    std::vector<WakeCause> causes;
    Script script;
    script.on_wake = [&](WakeCause cause, LoopControl& control) {
        causes.push_back(cause);
        if (cause == WakeCause::start) {
            due = steady_clock::now() + milliseconds(30);
            control.wait_until(due);
        } else if (cause == WakeCause::resume_time_reached) {
            // Coming late is fine on a busy machine; a wait rounded down to a coarser tick would
            // come early and fail here.
            EXPECT_GE(steady_clock::now(), due);
            control.exit();
        }
    };
    script.on_event = [](TrayUserEvent, LoopControl&) {};
    EXPECT_TRUE((*loop)->run(script).ok());
    // Other wakes may come in between, so only the last cause is fixed: exit is called in that
    // branch alone.
    EXPECT_EQ(causes.back(), WakeCause::resume_time_reached);
}

std::vector<std::uint8_t> test_pattern() {
    std::vector<std::uint8_t> pixels(TRAY_ICON_BYTES);
    // Without i / 4 the bytes would repeat every 256, since 7 * 256 wraps to 0. With it byte 256
    // is 64 while byte 0 is 0, so misplaced rows show.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7 + i / 4);
    // Clears the fourth byte of the first 16 pixels and leaves their other three, which an image
    // format that multiplies colour by alpha would lose.
    for (std::size_t i = 3; i < 64; i += 4) pixels[i] = 0;  // colour kept where nothing shows
    return pixels;
}

TEST(TrayImage, KeepsEveryPixelAndRefusesOtherSizes) {
    auto loop = create_event_loop();
    ASSERT_TRUE(loop.ok()) << loop.error().to_string();
    TrayShell& shell = (*loop)->shell();
    const auto pixels = test_pattern();
    auto image = shell.create_image(pixels);
    ASSERT_TRUE(image.ok()) << image.error().to_string();
    auto back = (*image)->read_pixels();
    ASSERT_TRUE(back.ok()) << back.error().to_string();
    EXPECT_EQ(*back, pixels);
    // Four bytes less is one whole pixel, so a check for multiples of four alone would let it
    // pass.
    EXPECT_FALSE(shell.create_image(std::span(pixels).first(TRAY_ICON_BYTES - 4)).ok());
}

}  // namespace
}  // namespace zelv::platform

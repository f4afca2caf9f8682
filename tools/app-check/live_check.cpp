// The window program live against the fake service: the dashboard while it is connected, the
// setup screen's service card once it stops, and frames on time while it never answers.
#include <thread>

#include "app_rig.h"

namespace zelv::check {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view SERVICE_CARD = "label Zelvane needs one small helper";

using LiveWindow = AppRig;

TEST_F(LiveWindow, FollowsTheServiceAndKeepsItsFramesWhileTheServiceHangs) {
    stand_in_for_the_tray();
    start_service(connected_service_script());
    auto app = start_app({});
    ASSERT_TRUE(app);

    ASSERT_TRUE(wait_for_window([](const FrameLog& log) { return log.has("button Disconnect"); }, 60s))
        << "no dashboard; the window shows:\n" << frame_log().nodes_text();
    EXPECT_TRUE(frame_log().has_prefix("label Connected")) << frame_log().nodes_text();
    EXPECT_TRUE(runs("window"));

    stop_service();
    const auto stopped = std::chrono::steady_clock::now();
    ASSERT_TRUE(wait_for_window([](const FrameLog& log) { return log.has(SERVICE_CARD); }, 10s))
        << "no service card after the service stopped; the window shows:\n" << frame_log().nodes_text();
    std::printf("the service card came %lld ms after the service stopped\n",
                static_cast<long long>(std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now() - stopped).count()));

    // A service that takes every request and never answers: the poll thread waits out one
    // exchange's 10 s limit after the other, the window goes on drawing.
    start_service("* hang\n");
    ASSERT_TRUE(eventually([&] { return !service_requests().empty(); }, 10s))
        << "the window program did not ask the hanging service";
    const long first = frame_log().frames.back().number;
    std::this_thread::sleep_for(4s);
    const FrameGaps gaps = frame_gaps(frame_log(), first);
    std::printf("frames while the service hangs: %ld in 4 s, %.0f ms apart on average, at most %ld ms\n",
                gaps.frames, gaps.mean_ms, gaps.longest_ms);
    EXPECT_GE(gaps.frames, 8) << "frames stopped coming";
    EXPECT_LT(gaps.longest_ms, 2000) << "a frame waited for the service";
    EXPECT_TRUE(frame_log().has(SERVICE_CARD));

    post("quit");
    EXPECT_EQ(exit_code_within(*app, 30s), 0);
    EXPECT_FALSE(runs("window"));
}

}  // namespace
}  // namespace zelv::check

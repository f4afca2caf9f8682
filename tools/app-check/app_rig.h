#pragma once
// What the checks of the real window program share: a data folder, a temporary folder and a
// frame report of their own, handed to the programs through the environment; the fake
// service; starting zelv-app and waiting for what its window shows.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frame_log.h"
#include "platform/child_process.h"
#include "platform/file_lock.h"
#include "support/fake_zelv.h"
#include "support/helper_program.h"
#include "support/test_paths.h"

namespace zelv::check {

// A connected service of the expected version, one status reply a request.
std::string connected_service_script();

class AppRig : public ::testing::Test {
protected:
    AppRig();

    // Starts the fake service on the rig's pipe; one that runs already is stopped first, so
    // this is also the same service restarted.
    void start_service(const std::string& script);
    void stop_service();
    // Every request line the running fake service received.
    std::vector<std::string> service_requests() const;

    // Starts zelv-app with these arguments after the program name; none (a test failure
    // already) when it cannot start.
    std::optional<platform::ChildProcess> start_app(const std::vector<std::string>& args);

    // The report of the first window program, as it stands now.
    FrameLog frame_log() const;
    // Waits up to `limit` for the report to show what `shows` looks for; false after that.
    bool wait_for_window(const std::function<bool(const FrameLog&)>& shows, std::chrono::seconds limit) const;

    // Takes tray.lock as a running tray would, so that zelv-app starts none.
    void stand_in_for_the_tray();
    bool runs(std::string_view program_word) const;  // "window" or "tray"
    void post(std::string_view command) const;       // as another program would

    testing::TempDir dir;
    const std::filesystem::path data_root;
    const std::filesystem::path data_folder;
    const std::filesystem::path temp_folder;
    const std::filesystem::path report;
    const std::string pipe;

private:
    testing::ScopedEnv env_;
    std::optional<testing::FakeZelv> service_;
    std::optional<platform::FileLock> tray_stand_in_;
};

// Asks `holds` every 50 ms until it holds; false when it still does not after `limit`.
bool eventually(const std::function<bool()>& holds, std::chrono::seconds limit);

// Waits up to `limit` for the program to end; its exit code, or none (then it is killed).
std::optional<int> exit_code_within(platform::ChildProcess& program, std::chrono::seconds limit);

}  // namespace zelv::check

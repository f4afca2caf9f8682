/*
 * Gives each test its own folders, pipe and environment, runs the fake service and zelv-app in
 * them, and observes the programs from outside. The constructor sets the environment first,
 * because a child process takes its copy when it starts. What the window shows comes back through
 * the report file, which is read again on each poll, and whether a program runs is judged by its
 * lock file.
 */
#include "app_rig.h"

#include <thread>

#include "app/data_folder.h"
#include "app/inbox.h"
#include "app/lock_probe.h"
#include "platform/files.h"
#include "platform/path_text.h"
#include "window/frame_report.h"

namespace zelv::check {

namespace {

std::string text_of(const std::filesystem::path& path) { return platform::path_text(path); }

}  // namespace

std::string connected_service_script() {
    // The doubled backslash leaves a backslash and an n in the script's text; the real line break
    // after it ends the script line.
    return "status reply " + testing::FAKE_OK_REPLY + "\\n\n";
}

// Members are initialized in the order the header declares them, so env_ must stay below the paths
// and the pipe it reads.
AppRig::AppRig()
    : data_root(dir.path() / "appdata"),
      data_folder(data_root / DATA_FOLDER_NAME),
      temp_folder(dir.path() / "temp"),
      report(dir.path() / "report"),
      pipe(testing::unused_pipe_path(dir)),
      // Children inherit these; under Wine they must be set inside the Windows process, as
      // Wine puts its own APPDATA and TEMP in place of the Linux ones.
      env_({{"APPDATA", text_of(data_root)},
            {"TEMP", text_of(temp_folder)},
            {"TMP", text_of(temp_folder)},
            {"ZELV_SOCKET", pipe},
            {std::string(FRAME_REPORT_VARIABLE), text_of(report)}}) {
    std::filesystem::create_directories(temp_folder);
}

void AppRig::start_service(const std::string& script) {
    // The old service has to be gone before a new one is built, since both use the same pipe path.
    service_.reset();
#ifndef _WIN32
    std::error_code ec;
    std::filesystem::remove(pipe, ec);  // the socket file of a service that was stopped
#endif
    service_.emplace(script, pipe);
}

void AppRig::stop_service() { service_.reset(); }

std::vector<std::string> AppRig::service_requests() const {
    return service_ ? service_->requests() : std::vector<std::string>();
}

std::optional<platform::ChildProcess> AppRig::start_app(const std::vector<std::string>& args) {
    // Wine counts every process as elevated: a fresh marker keeps zelv-app from restarting
    // itself through the shell, which would lose this environment.
    EXPECT_TRUE(platform::create_or_truncate(temp_folder / "zelvane-unelevate"));
    auto started = platform::ChildProcess::start(testing::helper_program("zelv-app"), args);
    if (!started) {
        ADD_FAILURE() << "starting zelv-app: " << started.error().to_string();
        return std::nullopt;
    }
    return std::move(started).value();
}

FrameLog AppRig::frame_log() const {
    // A report that cannot be read, such as one not written yet, counts as an empty log, so
    // waiting may begin before the window's first frame.
    auto text = platform::read_file(report);
    return read_frame_log(text ? *text : std::string());
}

bool AppRig::wait_for_window(const std::function<bool(const FrameLog&)>& shows, std::chrono::seconds limit) const {
    return eventually([&] { return shows(frame_log()); }, limit);
}

void AppRig::stand_in_for_the_tray() {
    std::filesystem::create_directories(data_folder);
    // Held in a member, so the lock lasts until the rig is destroyed. The folder is made first
    // because the lock file lies in it. From here on runs("tray") is true as well.
    tray_stand_in_ = platform::try_lock_file(lock_file_path(data_folder, TRAY_PROGRAM_WORD));
    ASSERT_TRUE(tray_stand_in_);
}

bool AppRig::runs(std::string_view program_word) const {
    return lock_is_held(lock_file_path(data_folder, program_word));
}

void AppRig::post(std::string_view command) const {
    const Outcome posted = append_inbox_command(data_folder, command);
    EXPECT_TRUE(posted) << posted.error().to_string();
}

// The condition is tried before the clock, so it gets at least one try even with a limit of zero,
// and one more after the final sleep.
bool eventually(const std::function<bool()>& holds, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (holds()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

std::optional<int> exit_code_within(platform::ChildProcess& program, std::chrono::seconds limit) {
    auto code = program.wait_for(limit);
    // Three outcomes: an exit code, no code because time ran out, or an error. Only the error is
    // recorded as a failure here; a timeout is left to the caller to judge. Both end in a kill,
    // followed by a wait so that the process has ended on return.
    if (code && *code) return **code;
    if (!code) ADD_FAILURE() << code.error().to_string();
    program.kill();
    (void)program.wait();
    return std::nullopt;
}

}  // namespace zelv::check

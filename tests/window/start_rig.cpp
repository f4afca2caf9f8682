/*
 * Builds the AppStart that app_main runs on, from lambdas that capture the rig. A test sets the
 * answer fields, calls main, then reads the call log and the objects the lambdas kept. Answers
 * held in fields are read when a lambda is called, not when it is made, so the rig must outlive
 * anything that still holds one. Lock, inbox and file calls go on to the real functions, and the
 * log names files without their folders.
 */
#include "window/start_rig.h"

#include <gtest/gtest.h>

#include "app/inbox.h"
#include "platform/files.h"
#include "platform/path_text.h"
#include "platform/start_program.h"
#include "support/stub_backend.h"

namespace zelv::testing {

namespace {

// Holds one status for the first take, as the live backend does once its first exchange
// is back.
class OneStatusBackend final : public StubBackend {
public:
    explicit OneStatusBackend(Status status) : status_(std::move(status)) {}
    // The exchange leaves nullopt behind. A plain move out of the optional would leave it engaged,
    // and later calls would keep returning a moved-from status.
    std::optional<Status> take_status() override { return std::exchange(status_, std::nullopt); }

private:
    std::optional<Status> status_;
};

// Leaving out the folders keeps log entries the same in every run, such as "lock window.lock",
// although the temporary folder differs.
std::string name_of(const std::filesystem::path& p) { return platform::path_text(p.filename()); }

}  // namespace

void touch(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    // ASSERT_TRUE needs a function returning void and leaves only this one: the caller carries on
    // with the failure recorded.
    ASSERT_TRUE(platform::create_or_truncate(file));
}

std::filesystem::path StartRig::program(const std::string& base) {
    return platform::path_from_utf8(base + std::string(platform::EXECUTABLE_SUFFIX));
}

// The data folder and the tray program are not created here, so a test that needs either has to
// make it.
StartRig::StartRig() {
    std::filesystem::create_directories(temp);
    touch(own_program);
}

// The folder is made first because the data folder may not exist yet. Ownership passes to the
// caller, who must keep the returned object while the lock is to stay held.
platform::FileLock StartRig::hold(const std::filesystem::path& lock_file) {
    std::filesystem::create_directories(lock_file.parent_path());
    auto lock = platform::try_lock_file(lock_file);
    EXPECT_TRUE(lock);
    return std::move(*lock);
}

// The log and the recorded objects are not reset, so a second call on one rig appends to what the
// first left.
int StartRig::main(std::vector<std::string> args) {
    args.insert(args.begin(), "zelv-app");
    return app_main(args, start());
}

// Designated initialisers must follow the order in which AppStart declares its members, so a new
// callback goes in at its declared place.
AppStart StartRig::start() {
    return AppStart{
        .clock = clock,
        .process_elevated =
            [this] {
                asked.push_back("elevated?");
                return elevated;
            },
        .system_time = [this] { return now ? *now : platform::system_time_now(); },
        .temporary_folder = [this]() -> std::optional<std::filesystem::path> { return temp; },
        .create_or_truncate =
            [this](const std::filesystem::path& file) {
                // Logged before the call, so an attempt that fails shows up too.
                asked.push_back("create " + name_of(file));
                return platform::create_or_truncate(file);
            },
        .start_explorer =
            [this](std::string_view argument) -> Outcome {
                asked.push_back("explorer");
                // Copied into a string, since the view may not outlive the call.
                explorer_args.emplace_back(argument);
                if (explorer_fails) return Error::message("explorer is not there");
                return ok_outcome();
            },
        .file_information = platform::file_information,
        .own_program_path =
            [this]() -> std::optional<std::string> {
                if (!own_path_known) return std::nullopt;
                return platform::path_text(own_program);
            },
        .start_detached =
            [this](const std::filesystem::path& program) -> Outcome {
                asked.push_back("start " + name_of(program));
                // Recorded before the failure is decided, so `started` lists attempts, not
                // successes.
                started.push_back(program);
                if (tray_start_fails) {
                    return Error::message("no such program").with_context("starting " + name_of(program));
                }
                return ok_outcome();
            },
        .hints_path =
            [this]() -> std::optional<std::filesystem::path> {
                if (!has_appdata) return std::nullopt;
                return data_folder / "hints-seen";
            },
        .create_folders = [](const std::filesystem::path& folder) { (void)platform::create_folders(folder); },
        .take_window_lock =
            [this](const std::filesystem::path& file) {
                // This callback and try_lock_file below do the same thing; only the words "lock"
                // and "probe" tell them apart in the log.
                asked.push_back("lock " + name_of(file));
                return platform::try_lock_file(file);
            },
        .try_lock_file =
            [this](const std::filesystem::path& file) {
                asked.push_back("probe " + name_of(file));
                return platform::try_lock_file(file);
            },
        .append_inbox =
            [this](const std::filesystem::path& folder, std::string_view command) {
                asked.push_back("append");
                return append_inbox_command(folder, command);
            },
        .drain_inbox =
            [this](const std::filesystem::path& folder) {
                asked.push_back("drain");
                return drain_inbox(folder);
            },
        .start_live_backend =
            [this] {
                asked.push_back("live backend");
                // The rig keeps its own handle to the state it gives out, so a test can compare it
                // with the one the VPN watch receives.
                live_shared = std::make_shared<SharedState>();
                return LiveStart{std::make_unique<OneStatusBackend>(first_status), live_shared};
            },
        .start_vpn_watch =
            [this](SharedHandle shared) {
                asked.push_back("vpn watch");
                watched_shared = std::move(shared);
            },
        .animation_on = [this] { return animation; },
        .error_line = [this](std::string_view line) { error_lines.emplace_back(line); },
        .run = [this](std::unique_ptr<App> app) -> Outcome {
            asked.push_back("run");
            // Tested during the run, as the lock may be gone once app_main returns. A failed
            // attempt to take it counts as held; checking that the file exists keeps a missing one
            // from counting too.
            window_lock_held_while_running =
                std::filesystem::exists(window_lock()) && !platform::try_lock_file(window_lock());
            ran = std::move(app);
            if (window_error) return Error::message(*window_error);
            return ok_outcome();
        },
    };
}

}  // namespace zelv::testing

#pragma once
// The window program's application object: everything it knows between two frames. It
// lives on the GUI thread; the backend's workers hide behind the Backend operations.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/history.h"
#include "backend/backend.h"
#include "core/clock.h"

namespace zelv {

enum class Step : std::uint8_t { Idle = 0, Installing = 1, AwaitService = 2, CheckingCode = 3, Connecting = 4 };
enum class RemoveStage : std::uint8_t { None = 0, Confirm = 1, Removing = 2, Removed = 3 };
enum class ThemeChoice : std::uint8_t { System = 0, Light = 1, Dark = 2 };

// How long a freshly installed service may take to answer before we say so.
inline constexpr Millis SERVICE_START_LIMIT{15'000};

class App {
public:
    // The clock must outlive the App.
    App(std::unique_ptr<Backend> backend, const Clock& clock);
    ~App();
    App(App&&) = default;
    App& operator=(App&&) = default;

    // Takes every new status and event from the backend and moves the setup flow on.
    void poll_backend();
    // The setup form's main button: installs the service, or pairs, or connects with a key.
    void submit();
    // None when the form may be sent.
    std::optional<Problem> validate_form() const;
    // Cancel on the setup or waiting screen.
    void cancel();
    // Fills the setup form from an invite link, or shows why the link is refused.
    void apply_invite(std::string_view text);
    // The clock that `step_since` was taken from, for screens that measure time in a step.
    const Clock& clock() const { return *clock_; }

    // Fields that own memory, in their release order: the backend goes first, so that the
    // live backend's command channel closes before anything else.
    std::unique_ptr<Backend> backend;
    Status status;
    std::map<std::string, LinkHistory, std::less<>> link_history;
    HistoryRing total_history;
    std::string server_field;
    std::string code_field;  // as typed
    std::string key_field;
    std::optional<std::string> invite_name;
    std::optional<Problem> problem;
    std::optional<std::filesystem::path> hints_file;  // none without a data folder

    Step step = Step::Idle;
    SteadyTime step_since{};  // when step last became AwaitService or Connecting
    bool key_mode = false;
    bool server_locked = false;  // the server field no longer follows the service's server
    bool invite_loaded = false;
    bool repairing = false;  // show the setup form although the service is paired
    bool celebrate = false;
    bool resubmit_after_install = false;
    bool fonts_installed = false;
    bool animate = true;
    bool hints_seen = false;
    bool live = false;
    ThemeChoice theme_choice = ThemeChoice::System;
    std::optional<bool> applied_palette;  // dark (true) or light palette last installed
    RemoveStage remove_stage = RemoveStage::None;
    ServiceReach reach = ServiceReach::looking;

private:
    void take_status(Status next);
    void take_event(ServiceEvent event);
    void move_step_on();

    const Clock* clock_;
};

}  // namespace zelv

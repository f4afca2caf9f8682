/*
 * Replaces the tray's shell, backend and event loop with in-memory fakes that tests can script and
 * inspect. Menu and icon objects write straight into the FakeShell that made them, while images
 * keep their pixels so that a name can be found again by comparison with the rendered set. SimLoop
 * gives platform::run_loop a wait step that runs scripted happenings and moves the fake clock
 * instead of sleeping.
 */
#include "tray/tray_sim.h"

#include <algorithm>

namespace zelv::testing {

const TrayIcons& rendered_icons() {
    static const TrayIcons icons = render_tray_icons();
    return icons;
}

std::string icon_name(std::span<const std::uint8_t> pixels) {
    const TrayIcons& icons = rendered_icons();
    // The four-iterator std::equal compares lengths too, so a buffer of another size is simply no
    // match. If two icons had identical pixels, the one checked first would give the name.
    const auto same = [&](const IconPixels& icon) { return std::equal(icon.begin(), icon.end(), pixels.begin(), pixels.end()); };
    if (same(icons.off_icon)) return "off";
    if (same(icons.alert_icon)) return "alert";
    if (same(icons.connected_icon)) return "connected";
    for (std::size_t k = 0; k < ICON_FRAMES; ++k) {
        if (same(icons.connecting_frames[k])) return "connecting " + std::to_string(k);
        if (same(icons.connected_frames[k])) return "connected " + std::to_string(k);
    }
    return "unknown";
}

namespace {

class FakeImage final : public platform::TrayImage {
public:
    explicit FakeImage(std::span<const std::uint8_t> pixels) : pixels_(pixels.begin(), pixels.end()) {}
    Result<std::vector<std::uint8_t>> read_pixels() const override { return pixels_; }
    std::string name() const { return icon_name(pixels_); }

private:
    std::vector<std::uint8_t> pixels_;
};

class FakeMenu final : public platform::TrayMenu {
public:
    explicit FakeMenu(FakeShell& shell) : shell_(shell) {}
    Result<std::string> append_item(std::string_view text, bool enabled) override {
        // Items and separators share this counter, and a refused append counts too: with
        // refuse_append_at at 2 the third append fails and the fourth goes through. The default of
        // -1 refuses nothing.
        if (shell_.appends++ == shell_.refuse_append_at) return Error::message("refused");
        // Separators use up no number: item, separator, item gives item1, "-", item2.
        const std::string id = "item" + std::to_string(shell_.items.size() + 1);
        shell_.items[id] = {std::string(text), enabled};
        shell_.menu_layout.push_back(std::string(text) + (enabled ? "" : " (disabled)"));
        return id;
    }
    Outcome append_separator() override {
        if (shell_.appends++ == shell_.refuse_append_at) return Error::message("refused");
        shell_.menu_layout.push_back("-");
        return ok_outcome();
    }
    void set_item_text(std::string_view item, std::string_view text) override {
        shell_.items[std::string(item)].text = text;
        shell_.log.push_back("text " + std::string(item) + " " + std::string(text));
    }
    void set_item_enabled(std::string_view item, bool enabled) override {
        shell_.items[std::string(item)].enabled = enabled;
        shell_.log.push_back("enabled " + std::string(item) + (enabled ? " yes" : " no"));
    }

private:
    FakeShell& shell_;
};

class FakeIcon final : public platform::TrayIcon {
public:
    explicit FakeIcon(FakeShell& shell) : shell_(shell) { shell_.icon_present = true; }
    ~FakeIcon() override { shell_.icon_present = false; }
    Outcome set_image(const platform::TrayImage& image) override {
        // The cast holds only for images made by FakeShell::create_image; another TrayImage type
        // here would be undefined behaviour.
        shell_.log.push_back("image " + static_cast<const FakeImage&>(image).name());
        return ok_outcome();
    }
    Outcome set_tooltip(std::string_view text) override {
        shell_.log.push_back("tooltip " + std::string(text));
        return ok_outcome();
    }

private:
    FakeShell& shell_;
};

}  // namespace

Result<std::unique_ptr<platform::TrayMenu>> FakeShell::create_menu() {
    return std::unique_ptr<platform::TrayMenu>(std::make_unique<FakeMenu>(*this));
}

Result<std::unique_ptr<platform::TrayImage>> FakeShell::create_image(std::span<const std::uint8_t> pixels) {
    return std::unique_ptr<platform::TrayImage>(std::make_unique<FakeImage>(pixels));
}

Result<std::unique_ptr<platform::TrayIcon>> FakeShell::add_icon(std::string_view tooltip,
                                                               const platform::TrayImage& image, platform::TrayMenu&) {
    // A refusal leaves icon_added and icon_present as they were.
    if (refuse_icon) return Error::message("no notification area");
    icon_added = std::string(tooltip) + " | " + static_cast<const FakeImage&>(image).name();
    return std::unique_ptr<platform::TrayIcon>(std::make_unique<FakeIcon>(*this));
}

Outcome SimLoop::run(platform::LoopHandler& handler) {
    return platform::run_loop(handler, *queue_, [this](platform::LoopRun& run) -> Result<platform::WakeCause> {
        const auto until = run.until();
        for (;;) {
            const SteadyTime due = until.value_or(SteadyTime::max());
            auto& happenings = script_.happenings;
            const auto next = happenings.begin();
            // Both limits are strict. With a wake-up at 4 s and an end at 10 s, a happening at 3 s
            // runs first, but one at 4 s stays in the script until the loop has woken and waits
            // again.
            if (next != happenings.end() && next->first < due && next->first < script_.end) {
                // A happening whose time has already passed runs now, without turning the clock
                // back.
                clock_.set(std::max(clock_.now(), next->first));
                // Taken out of the script before the call, so that it may add happenings itself
                // and is not run twice.
                auto what = std::move(next->second);
                happenings.erase(next);
                what();
                if (!queue_->wait(SteadyTime{})) continue;  // nothing was posted: sleep on
                script_.wakes.push_back(clock_.now());
                return platform::WakeCause::wait_cancelled;
            }
            // Without a wake-up time, due is the maximum, so a loop waiting only for events ends
            // here once no happening before the end is left.
            if (due >= script_.end) return Error::message("simulation over");
            clock_.set(due);
            script_.wakes.push_back(due);
            return platform::WakeCause::resume_time_reached;
        }
    });
}

// Hands out the oldest status first, one a call; the empty result tells a draining caller to stop.
std::optional<Status> FakeBackend::take_status() {
    if (state_.statuses.empty()) return std::nullopt;
    Status next = std::move(state_.statuses.front());
    state_.statuses.pop_front();
    return next;
}

std::optional<ServiceEvent> FakeBackend::pop_event() {
    if (state_.events.empty()) return std::nullopt;
    ServiceEvent next = std::move(state_.events.front());
    state_.events.pop_front();
    return next;
}

}  // namespace zelv::testing

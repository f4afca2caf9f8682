// window-check [--frames N]: opens the window runner on a page of every kit element, for the
// window tests and for a person to look at. It follows the system theme until the header's
// switch is clicked, and asks for a frame every 250 ms as the window program does at rest.
// It ends when the window is closed, or after N frames.
//
// What the tests need goes to standard output, one line each:
//   window W H SCALE      the client area in pixels and the pixels per point, when they change
//   widget X Y NAME       centre of each clickable or focusable element, in client pixels,
//                         after each "window" line
//   frame N               at the start of each frame, counted from 0: frame N - 1 is on
//                         the screen by then
//   theme none|light|dark the system theme, when it changes
//   click NAME / focus NAME
//   closed FRAMES         the window closed after that many frames
//   exit CODE             last, also where the exit code does not reach the caller
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/window/runner.h"
#include "support/ui/gallery.h"
#include "ui/font_set.h"
#include "ui/ui.h"
#include "ui/visuals.h"

namespace zelv {
namespace {

using platform::SystemTheme;

const char* theme_word(SystemTheme theme) {
    switch (theme) {
        case SystemTheme::light: return "light";
        case SystemTheme::dark: return "dark";
        case SystemTheme::none: break;
    }
    return "none";
}

void say(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

class GalleryPage final : public platform::WindowClient {
public:
    explicit GalleryPage(std::optional<long> frame_limit) : frame_limit_(frame_limit) {}

    long frames() const { return frames_; }

    void build_fonts(float scale) override {
        ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
        atlas.Clear();
        fonts_ = install_fonts(atlas, scale);
    }

    void frame(platform::WindowHost& host) override {
        say("frame " + std::to_string(frames_));
        const SystemTheme theme = host.system_theme();
        if (theme != theme_) say(std::string("theme ") + theme_word(theme));
        theme_ = theme;
        const bool dark = chosen_dark_.value_or(theme != SystemTheme::light);
        const Palette& palette = dark ? DARK_PALETTE : LIGHT_PALETTE;
        if (applied_dark_ != dark) {
            apply_visuals(ImGui::GetStyle(), palette);
            host.set_dark_title_bar(dark);
            applied_dark_ = dark;
        }

        const ImGuiIO& io = ImGui::GetIO();
        ui_.begin_frame(host.input_time(), true, palette);
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(io.DisplaySize);
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(20, 20));
        ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
        ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
        ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
        // The page's colour under everything, as the window program paints it.
        Painter(ImGui::GetBackgroundDrawList(), &fonts_).rect_fill(Rect{ImVec2(0, 0), io.DisplaySize}, 0, palette.bg);
        ImGui::Begin("page", nullptr, PAGE_WINDOW_FLAGS | ImGuiWindowFlags_NoBackground);
        const auto clicked = testing::draw_kit_gallery(ui_, palette, 0.15f);
        ImGui::End();
        ImGui::PopStyleVar(4);
        ui_.end_frame();

        if (clicked) {
            say("click " + std::string(*clicked));
            if (*clicked == "Switch between light and dark") chosen_dark_ = !dark;
        }
        report_focus();
        report_layout(io);
        ++frames_;
        if (frame_limit_ && frames_ >= *frame_limit_) host.close();
        // As the window program paces itself at rest: 250 ms, or sooner when the Ui needs it.
        const auto due = ui_.next_frame_in();
        const double ms = due ? std::min(250.0, std::ceil(*due * 1000)) : 250.0;
        host.next_frame_after(std::chrono::milliseconds(static_cast<long long>(ms)));
    }

private:
    void report_focus() {
        std::string focused;
        for (const AccessNode& n : ui_.access().nodes()) {
            if (n.focused) focused = n.name;
        }
        if (focused != focused_ && !focused.empty()) say("focus " + focused);
        focused_ = focused;
    }

    void report_layout(const ImGuiIO& io) {
        const float scale = io.DisplayFramebufferScale.x;
        const ImVec2 pixels(io.DisplaySize.x * scale, io.DisplaySize.y * scale);
        if (pixels.x == pixels_.x && pixels.y == pixels_.y && scale == scale_) return;
        pixels_ = pixels;
        scale_ = scale;
        char line[160];
        std::snprintf(line, sizeof line, "window %.0f %.0f %g", pixels.x, pixels.y, scale);
        say(line);
        for (const AccessNode& n : ui_.access().nodes()) {
            if (!n.clickable && !n.focusable) continue;
            const ImVec2 c = n.rect.centre();
            std::snprintf(line, sizeof line, "widget %.0f %.0f ", c.x * scale, c.y * scale);
            say(line + n.name);
        }
    }

    std::optional<long> frame_limit_;
    FontSet fonts_;
    Ui ui_{fonts_};
    std::optional<SystemTheme> theme_;
    std::optional<bool> chosen_dark_;  // by the header's switch
    std::optional<bool> applied_dark_;
    std::string focused_;
    ImVec2 pixels_;
    float scale_ = 0;
    long frames_ = 0;
};

int run(int argc, char** argv) {
    std::optional<long> frame_limit;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--frames" && i + 1 < argc) {
            frame_limit = std::strtol(argv[++i], nullptr, 10);
        } else {
            std::fprintf(stderr, "usage: window-check [--frames N]\n");
            return 2;
        }
    }
    GalleryPage page(frame_limit);
    const platform::WindowOptions options{"Zelvane", "Zelvane", {440, 820}, {380, 560}};
    const Outcome done = platform::run_window("Zelvane", options, page);
    if (!done) {
        std::fprintf(stderr, "Error: %s\n", done.error().to_string().c_str());
        return 1;
    }
    say("closed " + std::to_string(page.frames()));
    return 0;
}

}  // namespace
}  // namespace zelv

int main(int argc, char** argv) {
    const int code = zelv::run(argc, argv);
    zelv::say("exit " + std::to_string(code));
    return code;
}

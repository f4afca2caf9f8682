#include "window/app_window.h"

#include <utility>

#include "app/data_folder.h"
#include "app/inbox.h"
#include "platform/error_stream.h"
#include "platform/open_in_browser.h"
#include "ui/screens/screen.h"
#include "ui/screens/web_site.h"
#include "ui/visuals.h"
#include "window/access_tree.h"
#include "window/frame_period.h"
#include "window/inbox_commands.h"
#include "window/palette_choice.h"

namespace zelv {

namespace {

// The screens' window requests: the close goes to the runner; a link opens in the browser
// when it is a page of the product's web site.
class HostRequests final : public WindowRequests {
public:
    explicit HostRequests(platform::WindowHost& host) : host_(host) {}
    void close_window() override { host_.close(); }
    void open(std::string_view url) override {
        if (!is_web_site_page(url)) return;
        if (const Outcome opened = platform::open_in_browser(url); !opened) {
            platform::write_error_line("zelvane: " + opened.error().to_string());
        }
    }

private:
    platform::WindowHost& host_;
};

// The page scrolls vertically only; its padding is the margin around the screen. The page
// background is painted below it, so the window itself has none.
constexpr ImGuiWindowFlags SCROLLING_PAGE_FLAGS =
    (PAGE_WINDOW_FLAGS & ~ImGuiWindowFlags_NoScrollbar) | ImGuiWindowFlags_NoBackground;

}  // namespace

AppWindow::AppWindow(std::unique_ptr<App> app) : ui_(fonts_), app_(std::move(app)) {}

AppWindow::~AppWindow() { app_.reset(); }

void AppWindow::build_fonts(float display_scale) {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    atlas.Clear();
    fonts_ = install_fonts(atlas, display_scale);
}

void AppWindow::frame(platform::WindowHost& host) {
    if (!app_->fonts_installed) {
        // The fonts are in the atlas already (build_fonts); the style is fixed now, once.
        animate_style_ = app_->animate;
        app_->fonts_installed = true;
    }
    take_access_requests(host);
    if (app_->live) handle_inbox_lines(*app_, drain_inbox(data_folder_of(app_->hints_file)), host);
    app_->poll_backend();
    const Palette palette = choose_palette(app_->theme_choice, host.system_theme());
    apply_palette(palette, host);
    ui_.begin_frame(host.input_time(), animate_style_, palette);
    draw_page(palette, host);
    ui_.end_frame();
    host.publish_access(access_tree(ui_.access(), ImGui::GetIO().DisplayFramebufferScale.x));
    host.next_frame_after(frame_period(*app_, ui_.next_frame_in()));
}

// A screen reader's press goes the way of a click, and a text it sets the way of typing, both
// in this frame; focus follows the keyboard and pointer only.
void AppWindow::take_access_requests(platform::WindowHost& host) {
    for (platform::AccessRequest& request : host.take_access_requests()) {
        switch (request.kind) {
            case platform::AccessRequest::Kind::press: ui_.press_next_frame(request.id); break;
            case platform::AccessRequest::Kind::set_value: ui_.set_value_next_frame(request.id, std::move(request.text)); break;
        }
    }
}

void AppWindow::apply_palette(const Palette& palette, platform::WindowHost& host) {
    if (app_->applied_palette == palette.is_dark) return;
    app_->applied_palette = palette.is_dark;
    apply_visuals(ImGui::GetStyle(), palette);
    host.set_dark_title_bar(palette.is_dark);
}

void AppWindow::draw_page(const Palette& palette, platform::WindowHost& host) {
    // A minimised window reports no size; a zero size would make the page fit its content.
    const ImVec2 size = ImMax(ImGui::GetIO().DisplaySize, ImVec2(1, 1));
    Painter background(ImGui::GetBackgroundDrawList(), &fonts_);
    background.rect_fill(Rect{ImVec2(0, 0), size}, 0, palette.bg);

    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(size);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(PAGE_MARGIN, PAGE_MARGIN));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    if (ImGui::Begin("page", nullptr, SCROLLING_PAGE_FLAGS)) {
        HostRequests requests(host);
        draw_screen(*app_, palette, ui_, requests);
    }
    ImGui::End();
    ImGui::PopStyleVar(3);
}

}  // namespace zelv

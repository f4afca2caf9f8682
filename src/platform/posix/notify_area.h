#pragma once
// Linux has no notification-area icon yet: menus and images are kept in memory, and adding
// the icon fails, so the tray runs without one.
#include "platform/notify_area.h"

namespace zelv::platform {

class HeadlessTrayShell final : public TrayShell {
public:
    Result<std::unique_ptr<TrayMenu>> create_menu() override;
    Result<std::unique_ptr<TrayImage>> create_image(std::span<const std::uint8_t> pixels) override;
    Result<std::unique_ptr<TrayIcon>> add_icon(std::string_view tooltip, const TrayImage& image,
                                               TrayMenu& menu) override;
    void on_icon_click(std::function<void(IconClick)>) override {}
    void on_menu_item(std::function<void(const std::string&)>) override {}
};

}  // namespace zelv::platform

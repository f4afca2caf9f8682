/*
 * Stands in for the notification area with plain objects: the menu only hands out item ids, the
 * image keeps its pixels, and the shell creates both but refuses the icon. Callers can build
 * everything as usual and learn from add_icon that nothing will be shown.
 */
#include "platform/posix/notify_area.h"

#include <string>
#include <vector>

namespace zelv::platform {

namespace {

class MemoryMenu final : public TrayMenu {
public:
    // Ids run "1", "2" and so on within one menu, so two menus give out the same ones. Separators
    // use none.
    Result<std::string> append_item(std::string_view, bool) override { return std::to_string(++items_); }
    Outcome append_separator() override { return ok_outcome(); }
    void set_item_text(std::string_view, std::string_view) override {}
    void set_item_enabled(std::string_view, bool) override {}

private:
    unsigned items_ = 0;
};

class MemoryImage final : public TrayImage {
public:
    // The pixels are copied, so the caller's buffer may go away.
    explicit MemoryImage(std::span<const std::uint8_t> pixels) : pixels_(pixels.begin(), pixels.end()) {}
    Result<std::vector<std::uint8_t>> read_pixels() const override { return pixels_; }

private:
    std::vector<std::uint8_t> pixels_;
};

}  // namespace

Result<std::unique_ptr<TrayMenu>> HeadlessTrayShell::create_menu() {
    return std::unique_ptr<TrayMenu>(std::make_unique<MemoryMenu>());
}

Result<std::unique_ptr<TrayImage>> HeadlessTrayShell::create_image(std::span<const std::uint8_t> pixels) {
    if (pixels.size() != TRAY_ICON_BYTES) return Error::message("an icon needs 32 x 32 pixels");
    return std::unique_ptr<TrayImage>(std::make_unique<MemoryImage>(pixels));
}

Result<std::unique_ptr<TrayIcon>> HeadlessTrayShell::add_icon(std::string_view, const TrayImage&, TrayMenu&) {
    return Error::message("this build has no notification-area icon");
}

}  // namespace zelv::platform

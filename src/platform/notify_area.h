#pragma once
// The notification-area icon with its popup menu. Everything here is used on the thread
// of the event loop that handed out the TrayShell.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

namespace zelv::platform {

inline constexpr int TRAY_ICON_SIDE = 32;
// 32 x 32 pixels, top row first, red, green, blue, alpha (not premultiplied).
inline constexpr std::size_t TRAY_ICON_BYTES = TRAY_ICON_SIDE * TRAY_ICON_SIDE * 4;

// An image in the notification area's own form.
class TrayImage {
public:
    virtual ~TrayImage() = default;
    // The pixels as the system holds them, in the layout above.
    virtual Result<std::vector<std::uint8_t>> read_pixels() const = 0;
};

class TrayMenu {
public:
    virtual ~TrayMenu() = default;
    // Appends a text item; gives the item's identity.
    virtual Result<std::string> append_item(std::string_view text, bool enabled) = 0;
    virtual Outcome append_separator() = 0;
    // Items are named by the identity append_item gave; an unknown identity changes nothing.
    virtual void set_item_text(std::string_view item, std::string_view text) = 0;
    virtual void set_item_enabled(std::string_view item, bool enabled) = 0;
};

// The icon in the notification area; removed from it when released.
class TrayIcon {
public:
    virtual ~TrayIcon() = default;
    virtual Outcome set_image(const TrayImage& image) = 0;
    // The notification area takes at most 127 UTF-16 units; a longer text is cut.
    virtual Outcome set_tooltip(std::string_view text) = 0;
};

enum class MouseButton : std::uint8_t { left, right, middle };
enum class ButtonAction : std::uint8_t { pressed, released, double_click };

// A mouse button event on the icon. Pointer moves over the icon are not reported.
struct IconClick {
    MouseButton button = MouseButton::left;
    ButtonAction action = ButtonAction::released;
    bool operator==(const IconClick&) const = default;
};

class TrayShell {
public:
    virtual ~TrayShell() = default;
    virtual Result<std::unique_ptr<TrayMenu>> create_menu() = 0;
    // pixels: TRAY_ICON_BYTES in the layout above.
    virtual Result<std::unique_ptr<TrayImage>> create_image(std::span<const std::uint8_t> pixels) = 0;
    // Adds the icon; the menu opens on the icon's context-menu gesture and must outlive the icon.
    // A notification area that is not there yet gets the icon, as it is then, once it is.
    virtual Result<std::unique_ptr<TrayIcon>> add_icon(std::string_view tooltip, const TrayImage& image,
                                                       TrayMenu& menu) = 0;
    // Handlers called on the loop's thread while it handles the system's messages.
    virtual void on_icon_click(std::function<void(IconClick)> handler) = 0;
    virtual void on_menu_item(std::function<void(const std::string& item)> handler) = 0;
};

}  // namespace zelv::platform

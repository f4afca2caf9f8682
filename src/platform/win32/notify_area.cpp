/*
 * Puts one icon in the notification area, with a popup menu, and turns what the shell reports
 * about it into click and menu callbacks. The shell object makes menus and images and then one
 * icon, which copies the image but borrows the menu's handle, so the menu must outlive it. The
 * hidden window's messages reach handle_message, which re-adds the icon after a shell restart or a
 * retry timer, opens the menu or reports a click. Menu items travel as decimal strings of their
 * command ids, so the string append_item returned is the one the menu callback receives.
 */
#include "platform/win32/notify_area.h"

#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <utility>
#include <string>

#include "core/utf16_prefix.h"
#include "platform/win32/wide.h"
#include "platform/win32/errors.h"

namespace zelv::platform {

namespace {

constexpr UINT ICON_ID = 1;
// Tries again while the shell refuses the icon: soon at first, then now and then.
constexpr UINT FIRST_RETRY_MS = 250;
// The delay doubles after each refusal up to this cap: 250, 500, 1000 and so on to 16000, then
// 30000 instead of 32000.
constexpr UINT LAST_RETRY_MS = 30'000;

// Sole owner of an icon handle. The declared moves suppress copying, so no two owners destroy the
// same icon.
struct IconHandle {
    HICON handle = nullptr;
    explicit IconHandle(HICON h = nullptr) : handle(h) {}
    IconHandle(IconHandle&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    IconHandle& operator=(IconHandle&& other) noexcept {
        // The old icon goes to the other side and is destroyed with it, so assigning from a
        // temporary frees the previous image.
        std::swap(handle, other.handle);
        return *this;
    }
    ~IconHandle() {
        if (handle) DestroyIcon(handle);
    }
};

// Deletes a bitmap at the end of the scope, early returns included. It cannot be copied, since two
// owners would delete the object twice.
struct GdiObject {
    HGDIOBJ handle = nullptr;
    explicit GdiObject(HGDIOBJ h = nullptr) : handle(h) {}
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    ~GdiObject() {
        if (handle) DeleteObject(handle);
    }
};

// The screen's device context is borrowed, so it is released and not deleted. Here it only serves
// the bitmap conversions.
struct ScreenDc {
    HDC dc = GetDC(nullptr);
    ScreenDc() = default;
    ScreenDc(const ScreenDc&) = delete;
    ScreenDc& operator=(const ScreenDc&) = delete;
    ~ScreenDc() {
        if (dc) ReleaseDC(nullptr, dc);
    }
};

// 32-bit, top row first.
BITMAPINFO icon_bitmap_info() {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = TRAY_ICON_SIDE;
    // The minus sign is what puts the top row first; a positive height would turn the picture
    // upside down.
    info.bmiHeader.biHeight = -TRAY_ICON_SIDE;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// RGBA and the DIB's BGRA differ only in the order of red and blue.
void swap_red_blue(const std::uint8_t* from, std::uint8_t* to) {
    // The buffers must not overlap. The pixel 10, 20, 30, 255 becomes 30, 20, 10, 255, but done in
    // place the first write would destroy the 10 before it is read, leaving 30, 20, 30, 255.
    for (std::size_t i = 0; i < TRAY_ICON_BYTES; i += 4) {
        to[i] = from[i + 2];
        to[i + 1] = from[i + 1];
        to[i + 2] = from[i];
        to[i + 3] = from[i + 3];
    }
}

// Owns one icon handle. The shell and the icon downcast any TrayImage to this type unchecked, so
// only images made by create_image may be handed to them.
class Win32Image final : public TrayImage {
public:
    explicit Win32Image(HICON icon) : icon_(icon) {}
    HICON handle() const { return icon_.handle; }

    // Asks for the colour bitmap in the same layout create_image writes, then swaps red and blue
    // back to RGBA.
    Result<std::vector<std::uint8_t>> read_pixels() const override {
        ICONINFO info{};
        if (!GetIconInfo(icon_.handle, &info)) return last_windows_error("reading the icon");
        // GetIconInfo hands over new bitmaps that the caller must delete. They get owners before
        // the check below, so the mask is freed even when there is no colour bitmap.
        GdiObject color(info.hbmColor), mask(info.hbmMask);
        if (!info.hbmColor) return Error::message("reading the icon: it has no colour bitmap");
        BITMAPINFO bmi = icon_bitmap_info();
        std::vector<std::uint8_t> bgra(TRAY_ICON_BYTES);
        ScreenDc screen;
        // The result is the number of rows copied, so anything short of the full height counts as
        // a failure.
        if (GetDIBits(screen.dc, info.hbmColor, 0, TRAY_ICON_SIDE, bgra.data(), &bmi, DIB_RGB_COLORS) !=
            TRAY_ICON_SIDE) {
            return last_windows_error("reading the icon's pixels");
        }
        std::vector<std::uint8_t> rgba(TRAY_ICON_BYTES);
        swap_red_blue(bgra.data(), rgba.data());
        return rgba;
    }

private:
    IconHandle icon_;
};

// Menus show '&' as a mnemonic marker unless it is doubled.
std::wstring menu_text(std::string_view text) {
    std::wstring out;
    for (wchar_t c : to_wide(text)) {
        out += c;
        // "Save & quit" becomes "Save && quit", which the menu shows with a single '&'.
        if (c == L'&') out += L'&';
    }
    return out;
}

// Accepts a whole decimal number other than 0: "12" gives 12, while "", "12x", "-1" and "0" give
// nothing. Zero is excluded because separators carry it and because it means "nothing chosen" when
// the menu closes.
std::optional<UINT> item_id(std::string_view item) {
    UINT id = 0;
    const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), id);
    if (ec != std::errc() || end != item.data() + item.size() || id == 0) return std::nullopt;
    return id;
}

// Owns the popup menu and numbers its items from 1. The constructor cannot report a failure, so
// create_menu checks the handle before giving the object out.
class Win32Menu final : public TrayMenu {
public:
    Win32Menu() : menu_(CreatePopupMenu()) {}
    ~Win32Menu() override {
        if (menu_) DestroyMenu(menu_);
    }
    HMENU handle() const { return menu_; }

    Result<std::string> append_item(std::string_view text, bool enabled) override {
        const UINT id = next_id_;
        const std::wstring wide = menu_text(text);
        if (!AppendMenuW(menu_, MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), id, wide.c_str())) {
            return last_windows_error("adding a menu item");
        }
        // The number moves on only after a successful append, so a failed one uses up no id.
        ++next_id_;
        return std::to_string(id);
    }

    Outcome append_separator() override {
        if (!AppendMenuW(menu_, MF_SEPARATOR, 0, nullptr)) return last_windows_error("adding a menu separator");
        return ok_outcome();
    }

    void set_item_text(std::string_view item, std::string_view text) override {
        const auto id = item_id(item);
        if (!id) return;
        std::wstring wide = menu_text(text);
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        // Only the text is replaced; the item's id and enabled state stay as they were. The FALSE
        // below selects the item by id, not by position.
        info.fMask = MIIM_STRING;
        info.dwTypeData = wide.data();
        SetMenuItemInfoW(menu_, *id, FALSE, &info);
    }

    void set_item_enabled(std::string_view item, bool enabled) override {
        if (const auto id = item_id(item)) EnableMenuItem(menu_, *id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
    }

private:
    HMENU menu_;
    UINT next_id_ = 1;
};

// At most 127 UTF-16 units and the terminator, never half a surrogate pair.
void fill_tooltip(wchar_t (&tip)[128], const std::wstring& text) {
    // With 200 units n starts at 127; if unit 126 is the first half of a pair, n drops to 126 and
    // the pair is left out whole.
    std::size_t n = std::min(text.size(), std::size(tip) - 1);
    if (n < text.size() && n > 0 && IS_HIGH_SURROGATE(text[n - 1])) --n;
    std::wmemcpy(tip, text.data(), n);
    tip[n] = L'\0';
}

std::wstring tooltip_text(std::string_view text) { return to_wide(utf16_prefix(text, 127)); }

}  // namespace

// The icon as the shell knows it, identified by window and ICON_ID. The image and tooltip are kept
// here because the shell loses them when it restarts, and show_again must be able to send them
// anew.
class Win32TrayIcon final : public TrayIcon {
public:
    Win32TrayIcon(Win32TrayShell& shell, HWND window, HMENU menu, const ShellNotify& notify)
        : shell_(shell), window_(window), menu_(menu), notify_(notify) {}
    ~Win32TrayIcon() override {
        // The timer stops first, so that no new retry is due for an icon that is going. forget
        // then clears the shell object's pointer before this object is gone.
        KillTimer(window_, ICON_RETRY_TIMER);
        NOTIFYICONDATAW data = base();
        notify_(NIM_DELETE, &data);
        shell_.forget(this);
    }

    HMENU menu() const { return menu_; }

    Outcome set_image(const TrayImage& image) override {
        // The copy makes the icon independent of the caller's image. It is made before image_
        // changes, so a failed copy leaves the current picture in place.
        IconHandle copy(CopyIcon(static_cast<const Win32Image&>(image).handle()));
        if (!copy.handle) return last_windows_error("copying the icon");
        image_ = std::move(copy);
        if (!shown_) return ok_outcome();  // kept for when the shell takes the icon
        NOTIFYICONDATAW data = base();
        data.uFlags = NIF_ICON;
        data.hIcon = image_.handle;
        if (!notify_(NIM_MODIFY, &data)) return Error::message("the notification area refused the image");
        return ok_outcome();
    }

    Outcome set_tooltip(std::string_view text) override {
        tooltip_ = tooltip_text(text);
        // While the icon is not shown, the stored text is enough: show_again sends it with the
        // next attempt.
        if (!shown_) return ok_outcome();
        NOTIFYICONDATAW data = base();
        data.uFlags = NIF_TIP | NIF_SHOWTIP;
        fill_tooltip(data.szTip, tooltip_);
        if (!notify_(NIM_MODIFY, &data)) return Error::message("the notification area refused the tooltip");
        return ok_outcome();
    }

    // Adds the icon with its current image and tooltip.
    Outcome show(HICON image, std::string_view tooltip) {
        image_ = IconHandle(CopyIcon(image));
        if (!image_.handle) return last_windows_error("copying the icon");
        tooltip_ = tooltip_text(tooltip);
        return show_again();
    }

    // After a restart of the shell the icon is gone; an icon still there is replaced. A shell
    // that is not up yet (at log-on the tray may start first) or too busy refuses the icon:
    // then it waits for the shell's "TaskbarCreated" and tries again meanwhile.
    Outcome show_again() {
        // A window timer repeats until killed, so each attempt ends the old one and sets a new one
        // only if refused again.
        KillTimer(window_, ICON_RETRY_TIMER);
        shown_ = false;
        NOTIFYICONDATAW data = base();
        // Deleting an icon that is not there merely fails, and the result is ignored. Without this
        // step, adding an icon that still exists under the same id would be refused.
        notify_(NIM_DELETE, &data);
        data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP;
        data.uCallbackMessage = WM_ZELV_ICON;
        data.hIcon = image_.handle;
        fill_tooltip(data.szTip, tooltip_);
        if (!notify_(NIM_ADD, &data)) {
            // A refusal still counts as success for the caller, because the attempt continues on
            // the timer. The current delay is used before it is doubled, so the first retry comes
            // after 250 ms.
            SetTimer(window_, ICON_RETRY_TIMER, retry_ms_, nullptr);
            retry_ms_ = std::min(retry_ms_ * 2, LAST_RETRY_MS);
            return ok_outcome();
        }
        retry_ms_ = FIRST_RETRY_MS;
        data.uVersion = NOTIFYICON_VERSION_4;
        // The version must be set after each add, since handle_message decodes the callback by
        // version 4 rules. An icon that would report in the older form is taken away again.
        if (!notify_(NIM_SETVERSION, &data)) {
            notify_(NIM_DELETE, &data);
            return Error::message("the notification area does not speak version 4");
        }
        shown_ = true;
        return ok_outcome();
    }

private:
    NOTIFYICONDATAW base() const {
        NOTIFYICONDATAW data{};
        data.cbSize = sizeof data;
        data.hWnd = window_;
        data.uID = ICON_ID;
        return data;
    }

    Win32TrayShell& shell_;
    HWND window_;
    HMENU menu_;
    const ShellNotify& notify_;  // the shell's, which outlives its icon
    IconHandle image_;
    std::wstring tooltip_;
    bool shown_ = false;  // the shell has taken the icon
    UINT retry_ms_ = FIRST_RETRY_MS;
};

Win32TrayShell::Win32TrayShell(HWND window, ShellNotify notify)
    : window_(window), notify_(std::move(notify)), taskbar_created_(RegisterWindowMessageW(L"TaskbarCreated")) {
    // An elevated tray would not hear of the shell's restart otherwise.
    if (taskbar_created_ != 0) ChangeWindowMessageFilterEx(window_, taskbar_created_, MSGFLT_ALLOW, nullptr);
}

Result<std::unique_ptr<TrayMenu>> Win32TrayShell::create_menu() {
    auto menu = std::make_unique<Win32Menu>();
    if (!menu->handle()) return last_windows_error("creating the menu");
    return std::unique_ptr<TrayMenu>(std::move(menu));
}

Result<std::unique_ptr<TrayImage>> Win32TrayShell::create_image(std::span<const std::uint8_t> pixels) {
    // swap_red_blue reads exactly TRAY_ICON_BYTES without a check of its own, so a shorter span
    // must be turned away here.
    if (pixels.size() != TRAY_ICON_BYTES) return Error::message("an icon needs 32 x 32 pixels");
    BITMAPINFO info = icon_bitmap_info();
    void* bits = nullptr;
    ScreenDc screen;
    GdiObject color(CreateDIBSection(screen.dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!color.handle || !bits) return last_windows_error("creating the icon's bitmap");
    // Icons take straight alpha; an all-zero mask lets the alpha decide.
    swap_red_blue(pixels.data(), static_cast<std::uint8_t*>(bits));
    // One bit per pixel: 32 x 32 / 8 = 128 bytes, 4 for each row.
    const std::vector<std::uint8_t> zeros(TRAY_ICON_SIDE * TRAY_ICON_SIDE / 8, 0);
    GdiObject mask(CreateBitmap(TRAY_ICON_SIDE, TRAY_ICON_SIDE, 1, 1, zeros.data()));
    if (!mask.handle) return last_windows_error("creating the icon's mask");
    ICONINFO icon{};
    icon.fIcon = TRUE;
    icon.hbmMask = static_cast<HBITMAP>(mask.handle);
    icon.hbmColor = static_cast<HBITMAP>(color.handle);
    // The new icon gets its own copies of both bitmaps, so color and mask can be deleted on
    // return.
    HICON handle = CreateIconIndirect(&icon);
    if (!handle) return last_windows_error("creating the icon");
    return std::unique_ptr<TrayImage>(std::make_unique<Win32Image>(handle));
}

Result<std::unique_ptr<TrayIcon>> Win32TrayShell::add_icon(std::string_view tooltip, const TrayImage& image,
                                                           TrayMenu& menu) {
    if (icon_) return Error::message("the icon is already shown");
    auto icon = std::make_unique<Win32TrayIcon>(*this, window_, static_cast<Win32Menu&>(menu).handle(), notify_);
    // Set before show, because a failure there destroys the icon, whose destructor calls forget
    // and so clears this pointer again. Setting it afterwards would also hide the icon from code
    // that runs during the first attempt.
    icon_ = icon.get();
    if (auto shown = icon->show(static_cast<const Win32Image&>(image).handle(), tooltip); !shown.ok()) {
        return std::move(shown).error();
    }
    return std::unique_ptr<TrayIcon>(std::move(icon));
}

// The comparison keeps the pointer to a current icon if some other icon is the one that goes.
void Win32TrayShell::forget(const Win32TrayIcon* icon) {
    if (icon_ == icon) icon_ = nullptr;
}

bool Win32TrayShell::icon_only(UINT message, WPARAM wparam, LPARAM lparam) {
    return (message == WM_ZELV_ICON && LOWORD(lparam) == WM_MOUSEMOVE) ||
           (message == WM_TIMER && wparam == ICON_RETRY_TIMER);
}

bool Win32TrayShell::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
    const bool retry = message == WM_TIMER && wparam == ICON_RETRY_TIMER;
    // The check for 0 matters: if registering the message failed, a WM_NULL, which is 0 and which
    // open_menu posts itself, would pass for a restart of the shell.
    if (retry || (taskbar_created_ != 0 && message == taskbar_created_)) {
        // A retry message may still be queued after the icon has gone; it is then consumed without
        // effect.
        if (icon_) (void)icon_->show_again();
        return true;
    }
    if (message != WM_ZELV_ICON) return false;
    struct ClickRow {
        UINT message;
        IconClick click;
    };
    static constexpr ClickRow CLICKS[] = {
        {WM_LBUTTONDOWN, {MouseButton::left, ButtonAction::pressed}},
        {WM_LBUTTONUP, {MouseButton::left, ButtonAction::released}},
        {WM_LBUTTONDBLCLK, {MouseButton::left, ButtonAction::double_click}},
        {WM_RBUTTONDOWN, {MouseButton::right, ButtonAction::pressed}},
        {WM_RBUTTONUP, {MouseButton::right, ButtonAction::released}},
        {WM_RBUTTONDBLCLK, {MouseButton::right, ButtonAction::double_click}},
        {WM_MBUTTONDOWN, {MouseButton::middle, ButtonAction::pressed}},
        {WM_MBUTTONUP, {MouseButton::middle, ButtonAction::released}},
        {WM_MBUTTONDBLCLK, {MouseButton::middle, ButtonAction::double_click}},
    };
    // Version 4: the event in the low word, the anchor point in wparam.
    const UINT event = LOWORD(lparam);
    // The coordinates are signed, because a monitor left of or above the primary one has negative
    // positions: a low word of 0xFFF6 is x = -10.
    if (event == WM_CONTEXTMENU) {
        open_menu(POINT{GET_X_LPARAM(wparam), GET_Y_LPARAM(wparam)});
        return true;
    }
    // Events not in the table, such as pointer moves, trigger no callback but still count as
    // handled.
    for (const auto& row : CLICKS) {
        if (row.message == event) {
            if (on_click_) on_click_(row.click);
            break;
        }
    }
    return true;
}

void Win32TrayShell::open_menu(POINT at) {
    // The menu's modal loop dispatches messages, so another WM_CONTEXTMENU can arrive here while
    // the call below is still running; the flag turns it away.
    if (!icon_ || menu_open_) return;
    menu_open_ = true;
    // Without the foreground the menu would not close when the user clicks elsewhere.
    SetForegroundWindow(window_);
    const UINT align = GetSystemMetrics(SM_MENUDROPALIGNMENT) ? TPM_RIGHTALIGN : TPM_LEFTALIGN;
    // Without TPM_NONOTIFY: the window hears that the menu's modal loop runs, and ticks on.
    const UINT chosen = static_cast<UINT>(TrackPopupMenuEx(
        icon_->menu(), align | TPM_BOTTOMALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x, at.y, window_, nullptr));
    // A harmless message that makes the window's queue turn once more, the customary companion of
    // SetForegroundWindow for a tray menu, so that it closes properly.
    PostMessageW(window_, WM_NULL, 0, 0);
    menu_open_ = false;
    // The handler runs after the flag is cleared, so it sees the menu as closed. Closing the menu
    // without a choice gives 0 and no callback.
    if (chosen != 0 && on_menu_) on_menu_(std::to_string(chosen));
}

void Win32TrayShell::redraw_open_menu() const {
    if (!icon_ || !menu_open_) return;
    // A shown menu keeps the picture it drew: its window, on this thread, is told to paint again.
    struct Search {
        HMENU menu;
        HWND found;
    } search{icon_->menu(), nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM arg) -> BOOL {
            auto* s = reinterpret_cast<Search*>(arg);
            wchar_t name[16] = {};
            GetClassNameW(window, name, 16);
            // "#32768" is the system's class for menu windows. It is compared first, so
            // MN_GETHMENU goes only to windows that understand it; the handle then tells this menu
            // from any other.
            if (std::wstring_view(name) != L"#32768" ||
                reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0)) != s->menu) {
                return TRUE;
            }
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    if (search.found) InvalidateRect(search.found, nullptr, TRUE);
}

}  // namespace zelv::platform

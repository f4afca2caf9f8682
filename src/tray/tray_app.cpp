/*
 * Sets up the tray's menu, images and icon, then keeps them in step with the backend.
 * build_tray_ui makes the menu first, because the icon is added with a reference to it. Each
 * tray_tick drains the backend, rebuilds the summary and plans the next tick before it touches the
 * icon or menu. last_icon and last_tooltip carry what was handed over from one tick to the next.
 */
#include "tray/tray_app.h"

#include <algorithm>

namespace zelv {

namespace {

// Every icon of the set, each once: the three still ones and both animations.
std::vector<IconChoice> every_choice() {
    std::vector<IconChoice> out{{false, IconKind::Off, 0}, {false, IconKind::Alert, 0}, {false, IconKind::Connected, 0}};
    for (const IconKind kind : {IconKind::Connecting, IconKind::Connected}) {
        for (std::uint32_t frame = 0; frame < ICON_FRAMES; ++frame) out.push_back({true, kind, frame});
    }
    return out;
}

// The address of the pixels serves as the key of an image, so two choices that icon_for maps to
// the same pixels share one image.
const void* pixels_for(const TrayIcons& icons, const IconChoice& choice) {
    return &icon_for(icons, choice.kind, choice.animated, choice.frame);
}

}  // namespace

Result<TrayImages> TrayImages::create(platform::TrayShell& shell, TrayIcons icons) {
    TrayImages out;
    // The icons live on the heap because images_ holds their addresses as keys: moving a
    // TrayImages moves only the pointer, and the keys stay valid.
    out.icons_ = std::make_unique<TrayIcons>(std::move(icons));
    for (const IconChoice& choice : every_choice()) {
        const auto& pixels = icon_for(*out.icons_, choice.kind, choice.animated, choice.frame);
        auto image = shell.create_image(pixels);
        if (!image.ok()) return std::move(image).error();
        out.images_.emplace_back(&pixels, std::move(image).value());
    }
    return out;
}

const platform::TrayImage& TrayImages::image_for(const IconChoice& choice) const {
    const void* wanted = pixels_for(*icons_, choice);
    // Needs an object made by create(). The search then cannot miss: icon_for wraps the frame (13
    // becomes 5) and gives a still Connecting the connected icon, so the address is one of the
    // nineteen stored.
    const auto found = std::find_if(images_.begin(), images_.end(), [&](const auto& entry) { return entry.first == wanted; });
    return *found->second;  // every choice was converted in create()
}

std::optional<TrayUi> build_tray_ui(platform::TrayShell& shell, const std::function<TrayIcons()>& render,
                                    const std::function<void(std::string_view)>& report) {
    auto menu = shell.create_menu();
    if (!menu.ok()) return std::nullopt;
    TrayUi ui;
    ui.tray_menu = std::move(menu).value();
    struct Item {
        // A pointer to member lets one loop store each new identity in its own field of ui.
        std::string TrayUi::*id;
        std::string_view text;
        bool enabled;
        bool separator_before;
    };
    const Item items[] = {
        {&TrayUi::title_item, "Zelvane", false, false},
        {&TrayUi::traffic_item, NO_TRAFFIC, false, false},
        {&TrayUi::action_item, "Connect", false, true},
        {&TrayUi::open_item, "Open Zelvane", true, false},
        {&TrayUi::quit_item, "Quit", true, false},
    };
    for (const Item& item : items) {
        if (item.separator_before && !ui.tray_menu->append_separator().ok()) return std::nullopt;
        auto id = ui.tray_menu->append_item(item.text, item.enabled);
        if (!id.ok()) return std::nullopt;
        ui.*item.id = std::move(id).value();
    }
    auto images = TrayImages::create(shell, render());
    if (!images.ok()) {
        report("zelvane: no tray: " + images.error().to_string());
        return std::nullopt;
    }
    ui.icons = std::move(images).value();
    // The menu is held by pointer, so the reference given here still holds after ui is moved out
    // to the caller.
    auto icon = shell.add_icon("Zelvane", ui.icons.image_for({false, IconKind::Off, 0}), *ui.tray_menu);
    if (!icon.ok()) {
        report("zelvane: no tray: " + icon.error().to_string());
        return std::nullopt;
    }
    ui.tray_icon = std::move(icon).value();
    return ui;
}

void tray_tick(TrayApp& app, SteadyTime now) {
    while (auto status = app.backend->take_status()) app.status = std::move(*status);
    // The tray shows no notices of its own.
    while (app.backend->pop_event()) {
    }
    app.summary = build_tray_summary(app.status, app.backend->service_state());
    ++app.tick_count;
    const TickPlan plan = plan_tick(app.summary.icon, app.summary.throughput, app.animate, app.tick_count);
    // Set before the check for an icon, so the status, the summary and the schedule go on without
    // one.
    app.next_tick = now + plan.interval;
    if (!app.ui) return;
    TrayUi& ui = *app.ui;
    if (image_changed(ui.last_icon, plan.icon)) {
        (void)ui.tray_icon->set_image(ui.icons.image_for(plan.icon));
        ui.last_icon = plan.icon;
    }
    // Both menu lines are part of the tooltip: they change only when it does.
    if (app.summary.tooltip != ui.last_tooltip) {
        (void)ui.tray_icon->set_tooltip(app.summary.tooltip);
        ui.last_tooltip = app.summary.tooltip;
        ui.tray_menu->set_item_text(ui.title_item, app.summary.status_line);
        ui.tray_menu->set_item_text(ui.traffic_item, app.summary.traffic_line.value_or(std::string(NO_TRAFFIC)));
    }
    // Without an action the label stays "Connect".
    ui.tray_menu->set_item_enabled(ui.action_item, app.summary.action.has_value());
    ui.tray_menu->set_item_text(ui.action_item, app.summary.action_label);
}

}  // namespace zelv

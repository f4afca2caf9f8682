#pragma once
// Every element of the widget kit on two pages, for the sweep test, the pictures, the
// benchmark and the window test program.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/link_opener.h"
#include "ui/palette.h"
#include "ui/ui.h"

namespace zelv::testing {

// Buttons, cards, sections, rows and explained values. Fits a 480 × 820 page. Returns the
// accessible name of the element clicked in this frame.
std::optional<std::string_view> draw_kit_gallery(Ui& ui, const Palette& palette, float spin_phase);

// A hyperlink target that only records what it was asked to open.
struct RecordingOpener final : LinkOpener {
    std::vector<std::string> opened;
    void open(std::string_view url) override { opened.emplace_back(url); }
};

// The texts the form page edits; they live from frame to frame like the App's.
struct FormGalleryTexts {
    std::string empty;
    std::string filled = "office-pc";
    std::string focused = "vpn.example.net";
    std::string code = "K7QD-3MWA";
    std::string key = "wg-key-Zm9vYmFy";
    std::string dimmed = "vpn.example.net";
};

// Text fields in every state (empty with its hint, with text, one for keyboard focus, with the
// problem stroke, masked), a centred paragraph, hyperlinks and a disabled area. Fits a
// 480 × 660 page; the field for keyboard focus is named "Focused field".
void draw_form_gallery(Ui& ui, const Palette& palette, FormGalleryTexts& texts, LinkOpener& opener);

}  // namespace zelv::testing

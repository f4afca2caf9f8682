#include <vector>

#include "ui/kit.h"

namespace zelv {

namespace {

constexpr std::string_view ELLIPSIS = "\u2026";

bool starts_character(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

}  // namespace

std::string fit_text(const Painter& painter, FontId font, std::string_view text, float width) {
    if (painter.measure(font, text).x <= width) return std::string(text);
    // The cut falls before a character, never inside one: the longest start that fits with
    // the ellipsis, found by halving (wider starts never measure narrower).
    std::vector<std::size_t> cuts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (starts_character(text[i])) cuts.push_back(i);
    }
    std::size_t fits = 0, too_wide = cuts.size();  // indices into cuts
    while (too_wide - fits > 1) {
        const std::size_t mid = (fits + too_wide) / 2;
        const std::string candidate = std::string(text.substr(0, cuts[mid])) + std::string(ELLIPSIS);
        (painter.measure(font, candidate).x <= width ? fits : too_wide) = mid;
    }
    std::string_view kept = text.substr(0, cuts.empty() ? 0 : cuts[fits]);
    while (!kept.empty() && kept.back() == ' ') kept.remove_suffix(1);
    return std::string(kept) + std::string(ELLIPSIS);
}

}  // namespace zelv

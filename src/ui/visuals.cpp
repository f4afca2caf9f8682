#include "ui/visuals.h"

#include "ui/painter.h"

namespace zelv {

// Scaling by 0.35 gives alpha 89 and the channels (19, 70, 56) dark and (4, 54, 42) light;
// 89 / 255 would round the dark red down to 18.
Colour selection_fill(const Palette& palette) { return scaled(palette.accent, 0.35f); }

void apply_visuals(ImGuiStyle& style, const Palette& palette) {
    if (palette.is_dark) {
        ImGui::StyleColorsDark(&style);
    } else {
        ImGui::StyleColorsLight(&style);
    }
    ImVec4* c = style.Colors;
    c[ImGuiCol_Text] = imgui_colour_vec(palette.text);
    c[ImGuiCol_TextDisabled] = imgui_colour_vec(palette.text_faint);  // a text field's hint
    // Text fields keep one background in every state.
    c[ImGuiCol_FrameBg] = c[ImGuiCol_FrameBgHovered] = c[ImGuiCol_FrameBgActive] = imgui_colour_vec(palette.sunken);
    c[ImGuiCol_ScrollbarBg] = imgui_colour_vec(palette.sunken);
    // The page is a panel; pop-ups are windows.
    c[ImGuiCol_WindowBg] = imgui_colour_vec(palette.bg);
    c[ImGuiCol_PopupBg] = imgui_colour_vec(palette.card);
    c[ImGuiCol_Border] = imgui_colour_vec(palette.border);
    c[ImGuiCol_TextSelectedBg] = imgui_colour_vec(selection_fill(palette));
    style.PopupBorderSize = 1;
    style.PopupRounding = 10;
}

}  // namespace zelv

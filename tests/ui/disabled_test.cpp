// Disabled areas: what is drawn inside is dimmed as ImGui dims, takes no pointer or keyboard
// input, is left out of the focus order and is reported disabled.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/ui/gallery.h"
#include "support/ui/harness.h"
#include "ui/kit.h"

namespace zelv {
namespace {

using testing::UiHarness;

// One kit widget of each kind that takes input, each counting what it was asked to do.
struct Widgets {
    // These three members record the effects: a click adds to the count, the field edits the text
    // in place, and the link reports to the opener. If they keep their starting values, no input
    // got through.
    int clicks = 0;
    std::string text = "vpn";
    testing::RecordingOpener opener;

    void draw(Ui& ui, const Palette& p) {
        clicks += draw_button(ui, p, "button", "Button", ButtonStyle::Primary, 0).clicked;
        clicks += draw_text_button(ui, p.accent, "text-button", "Text button").clicked;
        draw_about_row(ui, p, "about", "Row", "Explained.");
        explain_rect(ui, Rect::from_size(ImVec2(30, 300), ImVec2(60, 16)), "value", "Value", "Explained.", p.text, p.accent);
        draw_link(ui, p.accent, "link", "Link", proportional(12), "https://zelvane.com/terms", opener);
        draw_text_field(ui, p, "field", text, {.name = "Field"});
    }
};

TEST(Disabled, AreaIsDimmedUnfocusableUnclickableAndReportedDisabled) {
    const std::function<void(Ui&, Widgets&, const Palette&)> ways[] = {
        [](Ui& ui, Widgets& w, const Palette& p) {
            // The scope lasts until the lambda returns, so it covers everything that draw emits.
            DisabledScope off(ui);
            w.draw(ui, p);
        },
        [](Ui& ui, Widgets& w, const Palette& p) {  // ImGui's own disabled block counts too
            ImGui::BeginDisabled();
            w.draw(ui, p);
            ImGui::EndDisabled();
        },
    };
    for (const auto& way : ways) {
        UiHarness h;
        h.record_shapes(true);
        Widgets w;
        h.show([&](Ui& ui, const Palette& p) {
            // The one enabled widget gives Tab somewhere to land and serves as the undimmed
            // reference for the shape check.
            draw_text_button(ui, p.accent, "outside", "Outside");
            way(ui, w, p);
        });
        h.frame();
        for (const char* name : {"Button", "Text button", "About Row", "Value", "Link", "Field"}) {
            SCOPED_TRACE(name);
            const AccessNode* n = h.node(name);
            ASSERT_NE(n, nullptr);
            EXPECT_FALSE(n->enabled);
            EXPECT_FALSE(n->focusable);
            EXPECT_FALSE(n->clickable);
            // Each way in is tried on each widget: pointer, Space, Enter, an accessibility invoke
            // and typing. The effects are checked together after the loop.
            h.click(name);
            h.press(ImGuiKey_Space);
            h.enter();
            h.invoke(name);
            h.type("x");
        }
        // Several presses show that the focus comes back to the same widget on each round, and
        // does not slip inside later.
        for (int i = 0; i < 4; ++i) {
            h.tab();
            ASSERT_NE(h.focused_node(), nullptr);
            EXPECT_EQ(h.focused_node()->name, "Outside") << "Tab only finds the widget outside";
        }
        EXPECT_EQ(w.clicks, 0);
        EXPECT_TRUE(w.opener.opened.empty());
        EXPECT_EQ(w.text, "vpn");
        EXPECT_FALSE(h.node("Button")->hovered) << "no hover inside";

        // Clicking an empty spot clears the earlier focus and hover. A focus ring around "Outside"
        // would be an undimmed shape without its text, and would fail the check for inside shapes.
        h.click_at(ImVec2(470, 630));  // no ring, no hover: only the label is drawn outside
        const float dimmed = ImGui::GetStyle().DisabledAlpha;
        std::size_t inside = 0;
        for (const Shape& s : h.shapes()) {
            if (s.kind == ShapeKind::text && s.text == "Outside") {
                EXPECT_EQ(s.alpha, 1);
            } else {
                EXPECT_FLOAT_EQ(s.alpha, dimmed) << "shape " << static_cast<int>(s.kind) << " " << s.text;
                ++inside;
            }
        }
        // A lower bound keeps the loop from passing because hardly anything was drawn inside.
        EXPECT_GE(inside, 10u);
    }
}

TEST(Disabled, DimmingIsImGuisAlphaOnTheDrawnColour) {
    UiHarness h;
    h.show([](Ui& ui, const Palette&) {
        DisabledScope off(ui);
        // With corner radius 0 the fill is a plain rectangle of four vertices, which the lookup
        // below counts on.
        ui.painter().rect_fill(Rect{ImVec2(100, 100), ImVec2(110, 110)}, 0, Colour{0x80, 0x40, 0x20, 0x80});
    });
    h.frame();
    const ImDrawList* list = h.draw_data().CmdLists[0];
    ASSERT_GE(list->VtxBuffer.Size, 4);
    // The first of the rectangle's four vertices is its top left corner. The size check above must
    // come first, or the index could be negative.
    const ImDrawVert& corner = list->VtxBuffer[list->VtxBuffer.Size - 4];  // the last shape drawn
    ASSERT_EQ(corner.pos.x, 100);
    const ImU32 straight = imgui_colour(Colour{0x80, 0x40, 0x20, 0x80});
    // The dimming acts on alpha after the conversion to straight colour and cuts off the fraction:
    // with a DisabledAlpha of 0.6, 128 becomes 76.8 and then 76. Rounding here would give a
    // different value.
    const auto alpha = static_cast<ImU32>(static_cast<float>(straight >> IM_COL32_A_SHIFT) * ImGui::GetStyle().DisabledAlpha);
    EXPECT_EQ(corner.col, (straight & ~IM_COL32_A_MASK) | (alpha << IM_COL32_A_SHIFT));
}

TEST(Disabled, AFalseScopeChangesNothingAndScopesNest) {
    UiHarness h;
    int clicks = 0;
    // The drawing function captures this by reference, so changing it later switches the outer
    // scope without a new show call.
    bool outer = false;
    h.show([&](Ui& ui, const Palette& p) {
        DisabledScope a(ui, outer);
        {
            // The inner scope asks for nothing, so it has to leave the outer state as it is,
            // whether enabled or disabled.
            DisabledScope b(ui, false);
            EXPECT_EQ(ui.disabled(), outer);
            clicks += draw_text_button(ui, p.accent, "inner", "Inner").clicked;
        }
        EXPECT_EQ(ui.disabled(), outer);
    });
    h.frame();
    h.click("Inner");
    EXPECT_EQ(clicks, 1);
    outer = true;
    // A frame has to run with the new value before the click, so that the widget is already
    // disabled when the input arrives.
    h.frame();
    h.click("Inner");
    EXPECT_EQ(clicks, 1) << "an enabling scope inside a disabled one stays disabled";
    EXPECT_FALSE(h.node("Inner")->enabled);
}

}  // namespace
}  // namespace zelv

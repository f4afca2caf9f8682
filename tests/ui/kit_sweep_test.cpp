// Every kit element in both palettes: sound geometry, distinct focusable ids, names on
// everything clickable, and a picture of each page for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "picture.h"
#include "support/ui/gallery.h"
#include "support/ui/harness.h"

namespace zelv {
namespace {

using testing::UiHarness;

bool finite(ImVec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

TEST(KitSweep, EveryElementInBothPalettes) {
    for (const Palette& palette : {LIGHT_PALETTE, DARK_PALETTE}) {
        SCOPED_TRACE(palette.is_dark ? "dark" : "light");
        UiHarness h(ImVec2(480, 820));
        h.set_palette(palette);
        h.show([](Ui& ui, const Palette& p) { testing::draw_kit_gallery(ui, p, 0.15f); });
        h.frames(2);
        // Hover one button and focus another so the picture shows both states.
        ASSERT_TRUE(h.hover("Cancel"));
        ASSERT_TRUE(h.tab_to("About Pairing code"));
        h.frames(12);

        const ImDrawData& data = h.draw_data();
        for (int l = 0; l < data.CmdListsCount; ++l) {
            for (const ImDrawVert& v : data.CmdLists[l]->VtxBuffer) ASSERT_TRUE(finite(v.pos) && finite(v.uv));
        }
        std::set<WidgetId> focusable;
        for (const AccessNode& n : h.access().nodes()) {
            if (n.focusable) {
                EXPECT_TRUE(focusable.insert(n.id).second) << "duplicate id of " << n.name;
            }
            if (n.clickable) {
                EXPECT_FALSE(n.name.empty());
            }
            EXPECT_TRUE(finite(n.rect.min) && finite(n.rect.max)) << n.name;
        }
        EXPECT_GE(focusable.size(), 7u);

        EXPECT_TRUE(testing::save_picture(h, palette.is_dark ? "kit-dark" : "kit-light"));
    }
}

}  // namespace
}  // namespace zelv

// Every kit element in both palettes: sound geometry, distinct ids, names on everything
// clickable, and a picture of each page for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "picture.h"
#include "support/ui/gallery.h"
#include "support/ui/harness.h"

namespace zelv {
namespace {

using testing::UiHarness;

// Draws two gallery pages in a light and a dark palette, puts one widget under the pointer and
// another under keyboard focus, and then checks the resulting frame. The checks read the vertices
// and the accessibility record that the harness keeps from that frame. Each run ends by saving a
// picture named after the page and palette.
bool finite(ImVec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

void expect_sound_page(const UiHarness& h, std::size_t min_focusable) {
    const ImDrawData& data = h.draw_data();
    for (int l = 0; l < data.CmdListsCount; ++l) {
        // A failed ASSERT leaves this helper but not the calling test, so the picture is still
        // saved.
        for (const ImDrawVert& v : data.CmdLists[l]->VtxBuffer) ASSERT_TRUE(finite(v.pos) && finite(v.uv));
    }
    std::set<WidgetId> ids;
    std::size_t focusable = 0;
    for (const AccessNode& n : h.access().nodes()) {
        EXPECT_TRUE(ids.insert(n.id).second) << "duplicate id of " << n.name;
        focusable += n.focusable;
        // A field is checked by role, so it needs a name even if it is not marked clickable.
        if (n.clickable || n.role == Role::field) {
            EXPECT_FALSE(n.name.empty());
        }
        EXPECT_TRUE(finite(n.rect.min) && finite(n.rect.max)) << n.name;
    }
    EXPECT_GE(focusable, min_focusable);
}

struct Page {
    const char* picture;
    ImVec2 size;
    std::function<void(Ui&, const Palette&)> draw;
    const char* hovered;
    const char* focused;
    // A lower bound, so a gallery may gain widgets without this number changing.
    std::size_t min_focusable;
};

TEST(KitSweep, EveryElementInBothPalettes) {
    testing::FormGalleryTexts texts;
    testing::RecordingOpener opener;
    const Page pages[] = {
        {"kit", ImVec2(480, 820), [](Ui& ui, const Palette& p) { testing::draw_kit_gallery(ui, p, 0.15f); }, "Cancel",
         "About Pairing code", 7},
        {"kit-form", ImVec2(480, 660),
         [&](Ui& ui, const Palette& p) { testing::draw_form_gallery(ui, p, texts, opener); }, "Read the terms",
         "Focused field", 12},
    };
    for (const Page& page : pages) {
        for (const Palette& palette : {LIGHT_PALETTE, DARK_PALETTE}) {
            const std::string name = std::string(page.picture) + (palette.is_dark ? "-dark" : "-light");
            SCOPED_TRACE(name);
            // A new harness for each run keeps hover and focus from leaking into the next palette.
            UiHarness h(page.size);
            h.set_palette(palette);
            h.show(page.draw);
            h.frames(2);
            // Hover one widget and focus another so the picture shows both states.
            ASSERT_TRUE(h.hover(page.hovered));
            ASSERT_TRUE(h.tab_to(page.focused));
            // Gives the hover fade time to finish, so the picture shows its end state.
            h.frames(12);
            expect_sound_page(h, page.min_focusable);
            EXPECT_TRUE(testing::save_picture(h, name));
        }
    }
    // One opener serves all the runs, so a single check at the end covers them.
    EXPECT_TRUE(opener.opened.empty()) << "hovering opens nothing";
}

}  // namespace
}  // namespace zelv

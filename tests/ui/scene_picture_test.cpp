// Pictures of the braid scene in every mode, the empty state, the kind icons and a history
// graph, light and dark, for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "picture.h"
#include "support/ui/harness.h"
#include "ui/braid_scene.h"
#include "ui/link_kind.h"
#include "ui/rate_graph.h"

#include <cmath>
#include <vector>

namespace zelv {
namespace {

using testing::UiHarness;

std::string shade(const Palette& p) { return p.is_dark ? "dark" : "light"; }

// Each picture gets a new harness, so nothing carries over from one to the next. The checks only
// prove that the files were written; how they look is left to the viewer.
TEST(ScenePictures, EveryModeTheEmptyStateAndTheKindIcons) {
    for (const Palette& palette : {LIGHT_PALETTE, DARK_PALETTE}) {
        {
            UiHarness h(ImVec2(480, 1160));
            h.set_palette(palette);
            h.show([](Ui& ui, const Palette& p) {
                // Each mode takes 172 points of height, a row of 164 and a gap of 8, so another
                // mode in this list needs that much more in the harness size above.
                for (const unsigned mode : {SCENE_STILL, SCENE_MOVING, SCENE_NEUTRAL, SCENE_JOINED, SCENE_WAITING, SCENE_OFF}) {
                    Painter painter = ui.painter();
                    draw_braid_scene(painter, ui.take_row(164), p, mode, 1.0f);
                    ui.space(8);
                }
                Painter painter = ui.painter();
                draw_braid_scene(painter, ui.take_row(110), p, SCENE_MOVING, 2.0f);  // the dashboard's height
            });
            // The picture is a snapshot of the harness, so the frame has to run after the palette
            // and scene are set and before the save.
            h.frame();
            EXPECT_TRUE(testing::save_picture(h, "braid-" + shade(palette)));
        }
        {
            UiHarness h(ImVec2(480, 200));
            h.set_palette(palette);
            h.show([](Ui& ui, const Palette& p) { draw_no_connections(ui, p); });
            h.frame();
            EXPECT_TRUE(testing::save_picture(h, "no-connections-" + shade(palette)));
        }
        {
            UiHarness h(ImVec2(360, 140));
            h.set_palette(palette);
            h.show([](Ui& ui, const Palette& p) {
                for (const float side : {24.0f, 42.0f}) {
                    // The row leaves 8 points around the icon on each side: tiles of 40 for an
                    // icon of 24, and of 58 for one of 42.
                    const Rect row = ui.take_row(side + 16);
                    Painter painter = ui.painter();
                    float x = row.min.x;
                    for (const LinkKind kind : {LinkKind::ethernet, LinkKind::wifi, LinkKind::cellular, LinkKind::unknown}) {
                        const Rect tile = Rect::from_size(ImVec2(x, row.min.y), ImVec2(side + 16, side + 16));
                        // The tile is a faint wash of the same colour as the icon, which shows
                        // whether each kind stands out from its own tint in both palettes.
                        painter.rect_fill(tile, 10, scaled(kind_colour(kind, p), 0.14f));
                        draw_link_kind_icon(painter, tile.expanded(-8), kind, kind_colour(kind, p));
                        // Tiles stand 12 apart, so four of them need 196 points at the small size
                        // and 268 at the large one.
                        x += side + 16 + 12;
                    }
                    ui.space(12);
                }
            });
            h.frame();
            EXPECT_TRUE(testing::save_picture(h, "kinds-" + shade(palette)));
        }
        {
            // 90 samples of a wave with a NaN in it: not full yet, so it starts right of the edge.
            std::vector<float> samples;
            // The wave runs between 10e6 and 70e6. The angle reaches 89 / 9, about 9.9 radians,
            // which is a little over one and a half periods.
            for (int i = 0; i < 90; ++i) samples.push_back(40e6f + 30e6f * std::sin(static_cast<float>(i) / 9));
            // The graph treats NaN as 0, so the picture shows a sharp notch down to the bottom
            // edge at this sample.
            samples[60] = std::nanf("");
            UiHarness h(ImVec2(480, 112));
            h.set_palette(palette);
            // The scene holds samples by reference. The vector is declared before the harness and
            // so outlives it.
            h.show([&](Ui& ui, const Palette& p) {
                Painter painter = ui.painter();
                const Rect row = ui.take_row(72);
                // The highest sample is close to 70e6, which makes the scale about 77e6 and leaves
                // the crest roughly 6 points below the top of the 72 point row.
                draw_rate_graph(painter, row, samples, graph_scale(samples, 1.0f, 1.1f), p.accent);
            });
            h.frame();
            EXPECT_TRUE(testing::save_picture(h, "graph-" + shade(palette)));
        }
    }
}

}  // namespace
}  // namespace zelv

/*
 * Draws three labelled dots, one centred in each third of a row. Only the first can light up, and
 * its flag comes from the caller, so the row keeps no state of its own.
 */
#include "ui/screens/progress_row.h"

#include <array>
#include <string_view>

#include "ui/kit.h"

namespace zelv {

void draw_code_checked(Ui& ui, const Palette& palette, bool connecting) {
    struct Item {
        std::string_view salt;
        std::string_view text;
        bool done;
    };
    // The service reports no finer progress: only the accepted code lights up.
    const std::array<Item, 3> items{{{"progress-code", "Code checked", connecting},
                                     {"progress-server", "Server found", false},
                                     {"progress-connected", "Connected", false}}};
    const FontId font = proportional(12);
    const Rect row = ui.take_row(22);
    const float column = row.width() / 3;
    const float cy = row.centre().y;
    Painter painter = ui.painter();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        const Colour colour = item.done ? palette.accent : palette.text_faint;
        const float centre = row.min.x + column * (static_cast<float>(i) + 0.5f);
        // The dot reaches from 11.5 to 4.5 left of the text, so moving the text right by 6 centres
        // dot and text as one group. In a row 300 wide the three centres are 50, 150 and 250.
        const float x = centre - painter.measure(font, item.text).x / 2 + 6;
        const Rect drawn = text_at(painter, ImVec2(x, cy), Anchor::left_centre, item.text, font, colour);
        painter.circle_fill(ImVec2(x - 8, cy), 3.5f, colour);
        ui.interact(ui.make_id(item.salt), drawn, Sense::hover, Role::label, item.text);
    }
}

}  // namespace zelv

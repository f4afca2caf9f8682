#include "ui/screens/main_view.h"

#include "ui/kit.h"

namespace zelv {

void draw_main_view(App& app, const Palette& palette, Ui& ui) { draw_header(app, ui, palette); }

}  // namespace zelv

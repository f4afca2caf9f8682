#include "ui/screens/setup_screen.h"

#include "ui/kit.h"

namespace zelv {

void draw_setup_screen(App& app, const Palette& palette, Ui& ui) { draw_header(app, ui, palette); }

}  // namespace zelv

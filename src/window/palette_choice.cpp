/*
 * Maps the user's theme choice and the system's theme to one of two shared palettes, returned by
 * reference without a copy.
 */
#include "window/palette_choice.h"

namespace zelv {

const Palette& choose_palette(ThemeChoice choice, platform::SystemTheme system) {
    switch (choice) {
        case ThemeChoice::Light: return LIGHT_PALETTE;
        case ThemeChoice::Dark: return DARK_PALETTE;
        case ThemeChoice::System: break;
    }
    return system == platform::SystemTheme::light ? LIGHT_PALETTE : DARK_PALETTE;
}

}  // namespace zelv

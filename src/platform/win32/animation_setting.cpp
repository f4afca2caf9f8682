/*
 * Asks Windows whether client-area animations are on; a failed query counts as on.
 */
#include "platform/animation_setting.h"

#include <windows.h>

namespace zelv::platform {

bool client_area_animation_on() {
    BOOL on = TRUE;
    if (!SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &on, 0)) return true;
    return on != FALSE;
}

}  // namespace zelv::platform

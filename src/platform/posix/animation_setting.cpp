#include "platform/animation_setting.h"

namespace zelv::platform {

// No desktop-wide setting to ask.
bool client_area_animation_on() { return true; }

}  // namespace zelv::platform

#pragma once

namespace zelv::platform {

// The system's client-area animation setting; on when the system cannot tell.
bool client_area_animation_on();

}  // namespace zelv::platform

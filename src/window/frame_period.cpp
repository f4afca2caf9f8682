#include "window/frame_period.h"

#include "app/app.h"

namespace zelv {

Millis frame_period(const App& app, bool ui_moving) {
    const ConnState state = app.status.state;
    const bool busy =
        app.animate && (state == ConnState::connecting || state == ConnState::reconnecting || app.status.waiting ||
                        app.step != Step::Idle || app.remove_stage == RemoveStage::Removing);
    return busy || ui_moving ? BUSY_FRAME_PERIOD : IDLE_FRAME_PERIOD;
}

}  // namespace zelv

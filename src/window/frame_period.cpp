#include "window/frame_period.h"

#include <algorithm>
#include <cmath>

#include "app/app.h"

namespace zelv {

Millis frame_period(const App& app, std::optional<double> ui_due_in) {
    const ConnState state = app.status.state;
    const bool busy =
        app.animate && (state == ConnState::connecting || state == ConnState::reconnecting || app.status.waiting ||
                        app.step != Step::Idle || app.remove_stage == RemoveStage::Removing);
    const Millis period = busy ? BUSY_FRAME_PERIOD : IDLE_FRAME_PERIOD;
    if (!ui_due_in) return period;
    // Rounded up, so that what is due has come when the frame does; the allowance keeps
    // 0.033 s at 33 ms.
    const double ms = std::ceil(std::max(0.0, *ui_due_in) * 1000 - 1e-6);
    return std::min(period, Millis(static_cast<Millis::rep>(std::min(ms, 1e6))));
}

}  // namespace zelv

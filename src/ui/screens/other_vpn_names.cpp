/*
 * Chooses between two sources on each call, so the answer follows the service's reach.
 */
#include "ui/screens/other_vpn_names.h"

#include "app/app.h"

namespace zelv {

std::vector<std::string> other_vpn_names(App& app) {
    if (app.reach != ServiceReach::ready) return app.backend->other_vpns();
    return app.status.vpns;
}

}  // namespace zelv

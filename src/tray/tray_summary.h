#pragma once
// Everything the tray shows, derived from the latest Status and the service's reach alone.
#include <optional>
#include <string>
#include <string_view>

#include "backend/records.h"
#include "backend/service_command.h"
#include "backend/shared_state.h"
#include "tray/tray_icon.h"

namespace zelv {

struct TraySummary {
    std::string status_line;                  // first menu line, and inside the tooltip
    std::string tooltip;                      // "Zelvane: {status_line}", then "\n{traffic_line}"
    std::optional<std::string> traffic_line;  // "Down {}, up {}" while connected
    std::optional<ServiceCommand> action;     // connect (no server, no key) or disconnect; none disables
    std::string_view action_label = "Connect";
    double throughput = 0;                    // down + up bit/s while connected, else 0
    IconKind icon = IconKind::Off;
    bool operator==(const TraySummary&) const = default;
};

TraySummary build_tray_summary(const Status& status, ServiceReach reach);

}  // namespace zelv

#pragma once
// Everything either program knows of the service passes through this interface. No
// operation waits for the service.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/records.h"
#include "backend/service_command.h"
#include "backend/service_event.h"
#include "backend/shared_state.h"

namespace zelv {

inline constexpr std::string_view UNINSTALL_HINT =
    "Open Settings, then Apps, find Zelvane and press Uninstall. That stops Zelvane and puts your internet back as "
    "it was.";

class Backend {
public:
    virtual ~Backend() = default;
    virtual std::optional<Status> take_status() = 0;
    virtual void send(ServiceCommand command) = 0;
    virtual ServiceReach service_state() = 0;
    virtual std::optional<ServiceEvent> pop_event() = 0;
    virtual void install() = 0;
    virtual void remove() = 0;
    virtual std::optional<std::string> uninstall_hint() = 0;
    virtual std::vector<std::string> other_vpns() = 0;
};

}  // namespace zelv

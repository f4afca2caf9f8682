#pragma once
// A backend that answers every operation with nothing, from a service that is ready; tests
// override what they script.
#include "backend/backend.h"

namespace zelv::testing {

class StubBackend : public Backend {
public:
    std::optional<Status> take_status() override { return std::nullopt; }
    void send(ServiceCommand) override {}
    ServiceReach service_state() override { return ServiceReach::ready; }
    std::optional<ServiceEvent> pop_event() override { return std::nullopt; }
    void install() override {}
    void remove() override {}
    std::optional<std::string> uninstall_hint() override { return std::nullopt; }
    std::vector<std::string> other_vpns() override { return {}; }
};

}  // namespace zelv::testing

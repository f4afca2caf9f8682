#pragma once
// A backend of a ready service that records what the screens ask of it.
#include <string>
#include <vector>

#include "support/stub_backend.h"

namespace zelv::testing {

class RecordingBackend final : public StubBackend {
public:
    void send(ServiceCommand command) override { sent.push_back(std::move(command)); }
    void install() override { ++installs; }
    std::vector<std::string> other_vpns() override { return watch_names; }

    std::vector<ServiceCommand> sent;
    int installs = 0;
    std::vector<std::string> watch_names;  // what the program's own VPN watch found
};

}  // namespace zelv::testing

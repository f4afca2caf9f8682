#pragma once
// One request to the service. The variant's index is the command's tag.
#include <optional>
#include <string>
#include <variant>

#include "backend/records.h"

namespace zelv {

namespace command {
struct Status {
    bool operator==(const Status&) const = default;
};
struct Connect {
    std::optional<std::string> server;
    std::optional<std::string> key;
    bool operator==(const Connect&) const = default;
};
struct Disconnect {
    bool operator==(const Disconnect&) const = default;
};
struct SetTier {
    std::string iface;  // a Link's name
    Tier tier = Tier::primary;
    bool operator==(const SetTier&) const = default;
};
struct SetMode {
    Mode mode = Mode::streaming;
    bool operator==(const SetMode&) const = default;
};
struct Pair {
    std::string server;
    std::string code;  // as the user typed it
    bool operator==(const Pair&) const = default;
};
struct Update {
    bool check = false;
    bool operator==(const Update&) const = default;
};
}  // namespace command

using ServiceCommand = std::variant<command::Status, command::Connect, command::Disconnect, command::SetTier,
                                    command::SetMode, command::Pair, command::Update>;

}  // namespace zelv

#pragma once
// One-time notices from worker threads to the owner of the backend.
#include <variant>

#include "backend/records.h"

namespace zelv {

namespace event {
struct Paired {
    bool operator==(const Paired&) const = default;
};
struct Problem {
    zelv::Problem problem;
    bool operator==(const Problem&) const = default;
};
struct Installed {
    bool operator==(const Installed&) const = default;
};
struct Removed {
    bool operator==(const Removed&) const = default;
};
}  // namespace event

using ServiceEvent = std::variant<event::Paired, event::Problem, event::Installed, event::Removed>;

}  // namespace zelv

#pragma once
// The notice shown while other VPN software is on.
#include <optional>
#include <string>
#include <vector>

#include "backend/records.h"

namespace zelv {

// None for an empty list; names are used as given, repeats included.
std::optional<Problem> other_vpn_problem(const std::vector<std::string>& names);

}  // namespace zelv

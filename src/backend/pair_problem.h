#pragma once
// Notices for the user: any notice from three texts, and the fixed pairing notices.
#include <cstdint>
#include <string>

#include "backend/records.h"

namespace zelv {

Problem problem_new(std::string slug, std::string what, std::string next);

enum class PairFailureKind : std::uint8_t {
    bad_code,
    wrong,
    expired,
    used,
    locked,
    busy,
    no_answer,
    tampered,
    no_server,
};

struct PairFailure {
    PairFailureKind kind = PairFailureKind::bad_code;
    std::uint8_t tries_left = 0;  // only for `wrong`
    bool operator==(const PairFailure&) const = default;
};

Problem pair_problem(PairFailure failure);

}  // namespace zelv

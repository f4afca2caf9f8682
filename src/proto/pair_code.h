#pragma once
// Pairing codes: eight characters of an alphabet without 0, 1, I and O, typed in any case
// with optional '-' and spaces, shown as two groups of four.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zelv {

inline constexpr std::string_view PAIR_ALPHABET = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

struct PairCode {
    std::array<char, 8> chars{};
    std::string_view text() const { return {chars.data(), chars.size()}; }
    bool operator==(const PairCode&) const = default;
};

std::optional<PairCode> parse_pair_code(std::string_view text);
std::string format_pair_code(const PairCode& code);

}  // namespace zelv

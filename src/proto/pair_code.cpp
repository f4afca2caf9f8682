/*
 * Turns typed text into a pairing code and a code into its grouped display form, which parses back
 * to the same code.
 */
#include "proto/pair_code.h"

namespace zelv {

std::optional<PairCode> parse_pair_code(std::string_view text) {
    PairCode code;
    std::size_t kept = 0;
    for (char c : text) {
        if (c == '-' || c == ' ') continue;
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        // Tested before the write, so a ninth kept character never lands past the array.
        if (kept == code.chars.size()) return std::nullopt;  // more than eight
        if (PAIR_ALPHABET.find(c) == std::string_view::npos) return std::nullopt;
        code.chars[kept++] = c;
    }
    if (kept != code.chars.size()) return std::nullopt;
    return code;
}

std::string format_pair_code(const PairCode& code) {
    std::string out(code.text().substr(0, 4));
    out += '-';
    out += code.text().substr(4);
    return out;
}

}  // namespace zelv

/*
 * Recognises VPN adapters and products by looking for fixed words in lower-cased text. Whether
 * something is a tunnel and which product it is are separate questions, so a tunnel may have no
 * product.
 */
#include "backend/vpn_match.h"

#include <algorithm>

#include "core/unicode_text.h"

namespace zelv {

bool is_tunnel_adapter(std::string_view name, std::string_view description) {
    const bool by_prefix = std::any_of(TUNNEL_NAME_PREFIXES.begin(), TUNNEL_NAME_PREFIXES.end(),
                                       [name](std::string_view p) { return name.substr(0, p.size()) == p; });
    if (by_prefix) return true;
    std::string text(name);
    // The space keeps a word from forming across the join, such as a name ending in "v" before
    // "PN".
    text += ' ';
    text += description;
    const std::string lower = to_lower_full(text);
    return std::any_of(TUNNEL_WORDS.begin(), TUNNEL_WORDS.end(),
                       [&lower](std::string_view word) { return lower.find(word) != std::string::npos; });
}

std::optional<std::string> vpn_product(std::string_view text) {
    const std::string lower = to_lower_full(text);
    for (const auto& row : VPN_PRODUCTS) {
        if (lower.find(row.keyword) != std::string::npos) return std::string(row.product);
    }
    return std::nullopt;
}

}  // namespace zelv

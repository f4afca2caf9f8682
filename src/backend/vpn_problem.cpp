/*
 * Builds the single notice that lists the other VPNs found and advises turning them off.
 */
#include "backend/vpn_problem.h"

#include <algorithm>

#include "backend/pair_problem.h"
#include "backend/vpn_match.h"

namespace zelv {

namespace {

// "A", "A and B", "A, B and C".
std::string join_names(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // With three names, i = 1 adds ", " and i = 2, the last, adds " and "; a single name gets
        // no separator.
        if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

}  // namespace

std::optional<Problem> other_vpn_problem(const std::vector<std::string>& names) {
    if (names.empty()) return std::nullopt;
    // Counts entries, not distinct products, so a product listed twice reads "are on".
    const char* verb = names.size() == 1 ? " is on." : " are on.";
    // One WARP entry anywhere in the list switches the advice for the whole notice.
    const bool warp = std::find(names.begin(), names.end(), CLOUDFLARE_WARP) != names.end();
    const char* next = warp ? "It can stop other VPNs working a few minutes after they connect. Turn it off before "
                              "you connect for the best result. If your internet stops, Zelvane turns itself off."
                            : "Two VPNs at once can fight over your internet. Turn it off before you connect for "
                              "the best result. If your internet stops, Zelvane turns itself off.";
    return problem_new("other_vpn", join_names(names) + verb, next);
}

}  // namespace zelv

/*
 * Checks IPv4 and IPv6 addresses as text, without converting them to bytes. An IPv6 text is cut at
 * its "::", if it has one, and count_groups counts the 16-bit groups on each side; the total
 * decides. A dotted ending is handed to is_ipv4_text.
 */
#include "app/ipv6_text.h"

#include <optional>

namespace zelv {

namespace {

bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Number of 16-bit groups in a ':'-separated run of groups ("" is none). A dotted IPv4
// address may stand last, when `ipv4_last` allows it, and counts as two groups.
std::optional<int> count_groups(std::string_view part, bool ipv4_last) {
    if (part.empty()) return 0;
    int groups = 0;
    for (;;) {
        const std::size_t colon = part.find(':');
        const std::string_view group = part.substr(0, colon);
        if (colon == std::string_view::npos && ipv4_last && group.find('.') != std::string_view::npos) {
            if (!is_ipv4_text(group)) return std::nullopt;
            return groups + 2;
        }
        // Also catches a stray colon at either end of the run, which leaves an empty group.
        if (group.empty() || group.size() > 4) return std::nullopt;
        for (char c : group) {
            if (!is_hex(c)) return std::nullopt;
        }
        ++groups;
        if (colon == std::string_view::npos) return groups;
        part.remove_prefix(colon + 1);
    }
}

}  // namespace

bool is_ipv4_text(std::string_view text) {
    int parts = 0;
    for (;;) {
        const std::size_t dot = text.find('.');
        const std::string_view part = text.substr(0, dot);
        if (part.empty() || part.size() > 3 || (part.size() > 1 && part[0] == '0')) return false;
        int value = 0;
        for (char c : part) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        // At most three digits get this far, so the value cannot overflow.
        if (value > 255) return false;
        ++parts;
        if (dot == std::string_view::npos) return parts == 4;
        if (parts == 4) return false;
        text.remove_prefix(dot + 1);
    }
}

bool is_ipv6_text(std::string_view text) {
    const std::size_t gap = text.find("::");
    if (gap == std::string_view::npos) {
        const auto groups = count_groups(text, true);
        return groups && *groups == 8;
    }
    const std::string_view head = text.substr(0, gap);
    const std::string_view tail = text.substr(gap + 2);
    // Two gaps would leave the length of each one open.
    if (tail.find("::") != std::string_view::npos) return false;
    const auto head_groups = count_groups(head, false);
    const auto tail_groups = count_groups(tail, true);
    // "::" stands for at least one group of zeros.
    return head_groups && tail_groups && *head_groups + *tail_groups <= 7;
}

}  // namespace zelv

/*
 * Turns the text of a route table or of the WARP client's status into facts the VPN search can
 * use. Both route readers work line by line: split into fields, keep the lines whose destination
 * and mask make a default route, and take the interface. A line that does not fit is skipped
 * without an error, which is also how headers drop out.
 */
#include "backend/vpn_evidence.h"

#include <bit>
#include <charconv>
#include <cstdint>

#include "core/unicode_text.h"

namespace zelv {

namespace {

bool is_default_part(std::string_view field) { return field == "0.0.0.0" || field == "128.0.0.0"; }
bool is_default_part(const Ipv4& a) { return a == Ipv4{0, 0, 0, 0} || a == Ipv4{128, 0, 0, 0}; }

// The kernel prints each address as the 32-bit number that holds its bytes in memory.
std::optional<Ipv4> parse_kernel_address(std::string_view hex) {
    if (hex.size() != 8) return std::nullopt;
    std::uint32_t v = 0;
    const auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), v, 16);
    // from_chars stops at the first character that is no hex digit and still reports success, so
    // the end must be checked as well: "0000000G" would otherwise read as zero.
    if (ec != std::errc() || end != hex.data() + hex.size()) return std::nullopt;
    if constexpr (std::endian::native == std::endian::big) {
        return Ipv4{static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                    static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
    }
    // On a little-endian machine the first byte of the address is the lowest: "0101A8C0" gives C0,
    // A8, 01, 01, which is 192.168.1.1.
    return Ipv4{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
                static_cast<std::uint8_t>(v >> 24)};
}

bool is_decimal_number(std::string_view field) {
    return !field.empty() && field.find_first_not_of("0123456789") == std::string_view::npos;
}

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equals_ascii_nocase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
    }
    return true;
}

}  // namespace

std::optional<Ipv4> parse_ipv4(std::string_view text) {
    Ipv4 out{};
    for (std::size_t part = 0; part < 4; ++part) {
        std::size_t n = 0;
        while (n < text.size() && n < 4 && text[n] >= '0' && text[n] <= '9') ++n;
        // The count above runs up to four digits so that "1234" is seen as too long here. A lone
        // "0" passes, "01" does not; three digits at most also keep the value far from overflow.
        if (n == 0 || n > 3 || (n > 1 && text[0] == '0')) return std::nullopt;
        unsigned value = 0;
        for (std::size_t i = 0; i < n; ++i) value = value * 10 + static_cast<unsigned>(text[i] - '0');
        if (value > 255) return std::nullopt;
        out[part] = static_cast<std::uint8_t>(value);
        text.remove_prefix(n);
        if (part < 3) {
            if (text.empty() || text[0] != '.') return std::nullopt;
            text.remove_prefix(1);
        }
    }
    if (!text.empty()) return std::nullopt;
    return out;
}

std::vector<RouteInterface> route_print_interfaces(std::string_view output) {
    std::vector<RouteInterface> found;
    for (const auto line : text_lines(output)) {
        const auto fields = split_white_space(line);
        const std::size_t n = fields.size();
        if (n < 5 || !is_default_part(fields[0]) || !is_default_part(fields[1])) continue;
        // The gateway may be several words ("Auf Verbindung", "En vínculo"), so the columns
        // are counted from the end. A line of five fields reads as it always has; a longer
        // one must end in a metric, or trailing words would be taken for the columns.
        if (n > 5 && !is_decimal_number(fields[n - 1])) continue;
        if (const auto address = parse_ipv4(fields[n - 2])) found.emplace_back(*address);
    }
    return found;
}

std::vector<RouteInterface> kernel_route_interfaces(std::string_view table) {
    std::vector<RouteInterface> found;
    // Iface, Destination, Gateway, Flags, RefCnt, Use, Metric, Mask, ...; the header reads as no address.
    for (const auto line : text_lines(table)) {
        const auto fields = split_white_space(line);
        // The mask is field 7, so a shorter line cannot be indexed safely.
        if (fields.size() < 8) continue;
        const auto destination = parse_kernel_address(fields[1]);
        const auto mask = parse_kernel_address(fields[7]);
        if (destination && mask && is_default_part(*destination) && is_default_part(*mask)) {
            found.emplace_back(std::string(fields[0]));
        }
    }
    return found;
}

bool warp_connected(std::string_view status_output) {
    constexpr std::string_view PREFIX = "Status update: ";
    for (const auto line : text_lines(status_output)) {
        const std::string_view trimmed = trim_white_space(line);
        // Trimming also strips the prefix's own final space, so a status line with nothing after
        // the colon does not match and is not taken as connected.
        if (trimmed.substr(0, PREFIX.size()) != PREFIX) continue;
        // A "disconnected" line does not end the search; a later status line can still give true.
        if (!equals_ascii_nocase(trim_white_space(trimmed.substr(PREFIX.size())), "disconnected")) return true;
    }
    return false;
}

}  // namespace zelv

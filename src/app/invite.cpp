/*
 * Turns the text of an invite link into a server, a code and an optional name, or into the reason
 * for refusing it. read_invite trims the text and picks a reader by its prefix; both readers take
 * the link apart and end in parse_invite, which holds the checks on server and code common to both
 * forms. invite_form_values sits on top and turns a refusal into a notice. looks_like_invite is a
 * separate, cheaper test, and a text that passes it may still be refused here.
 */
#include "app/invite.h"

#include <array>

#include "app/ipv6_text.h"
#include "backend/pair_problem.h"
#include "core/unicode_text.h"
#include "core/utf8.h"
#include "proto/pair_code.h"

namespace zelv {

namespace {

constexpr std::string_view WEB_PREFIX = "https://";
constexpr std::string_view PROGRAM_PREFIX = "zelv://pair/";
constexpr std::size_t HOST_MAX_BYTES = 253;
constexpr std::size_t LABEL_MAX_BYTES = 63;

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool is_ascii_alnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The two ASCII control ranges, with DEL, and the C1 controls up to 0x9F.
bool is_control(char32_t c) { return c <= 0x1F || (c >= 0x7F && c <= 0x9F); }

// 1 to 65535, ASCII digits only; leading zeros are fine.
bool valid_port(std::string_view text) {
    if (text.empty()) return false;
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
        // Tested after each digit, so a long run of digits is refused before the value can
        // overflow.
        if (value > 65535) return false;
    }
    return value != 0;
}

bool valid_name_host(std::string_view host) {
    if (host.size() > HOST_MAX_BYTES) return false;
    for (;;) {
        const std::size_t dot = host.find('.');
        const std::string_view label = host.substr(0, dot);
        if (label.empty() || label.size() > LABEL_MAX_BYTES) return false;
        if (label.front() == '-' || label.back() == '-') return false;
        for (char c : label) {
            if (!is_ascii_alnum(c) && c != '-') return false;
        }
        if (dot == std::string_view::npos) return true;
        // A dot at the end leaves an empty host for the next round, which refuses it as an empty
        // label.
        host.remove_prefix(dot + 1);
    }
}

bool valid_server(std::string_view server) {
    // The last colon divides host from port, since an IPv6 host has colons of its own:
    // "[::1]:7400" gives "[::1]" and "7400". Without the brackets the host would be "::1", which
    // valid_name_host refuses for its colons.
    const std::size_t colon = server.rfind(':');
    if (colon == std::string_view::npos || !valid_port(server.substr(colon + 1))) return false;
    const std::string_view host = server.substr(0, colon);
    if (host.empty()) return false;
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
        return is_ipv6_text(host.substr(1, host.size() - 2));
    }
    return valid_name_host(host);
}

std::variant<Invite, InviteError> read_web_link(std::string_view link) {
    const std::size_t hash = link.find('#', WEB_PREFIX.size());
    if (hash == std::string_view::npos) return InviteError::NotInvite;
    std::string_view fragment = link.substr(hash + 1);

    // Values of "s", "c" and "n", in that order.
    constexpr std::string_view KEYS = "scn";
    std::array<std::optional<std::string_view>, 3> values;
    for (;;) {
        const std::size_t amp = fragment.find('&');
        const std::string_view piece = fragment.substr(0, amp);
        const std::size_t eq = piece.find('=');
        if (eq != 1) return InviteError::NotInvite;  // no '=', or a key that is not one letter
        const std::size_t slot = KEYS.find(piece[0]);
        // A key given twice makes the whole link invalid. The keys may come in any order, because
        // each value goes to the slot of its letter.
        if (slot == std::string_view::npos || values[slot]) return InviteError::NotInvite;
        values[slot] = piece.substr(2);
        if (amp == std::string_view::npos) break;
        fragment.remove_prefix(amp + 1);
    }
    if (!values[0] || !values[1]) return InviteError::NotInvite;

    // Decoded only after the split, so that an escaped '&' or '#' inside a value is not taken for
    // a separator.
    auto server = percent_decode(*values[0]);
    if (!server) return InviteError::BadServer;
    auto code = percent_decode(*values[1]);
    if (!code) return InviteError::BadCode;
    std::optional<std::string> name;
    if (values[2]) {
        // A name that cannot be decoded or cleaned is dropped, and the link still counts: the name
        // is optional.
        if (auto decoded = percent_decode(*values[2])) name = clean_name(*decoded);
    }
    return parse_invite(std::move(*server), *code, std::move(name));
}

std::variant<Invite, InviteError> read_program_link(std::string_view link) {
    const std::string_view rest = link.substr(PROGRAM_PREFIX.size());
    // Exactly one slash must follow the prefix, with the server before it and the code after.
    // Nothing is percent-decoded in this form.
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos || rest.find('/', slash + 1) != std::string_view::npos) {
        return InviteError::NotInvite;
    }
    return parse_invite(std::string(rest.substr(0, slash)), rest.substr(slash + 1), std::nullopt);
}

}  // namespace

bool looks_like_invite(std::string_view text) {
    const std::string_view rest = trim_leading_white_space(text);
    // Five is the length of "zelv:", the shortest prefix accepted below.
    if (rest.size() < 5) return false;
    // Only the prefix is compared, so only it is lowered: the text may be a whole clipboard.
    std::string lower(rest.substr(0, WEB_PREFIX.size()));
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (lower.starts_with("zelv:")) return true;
    return lower.starts_with(WEB_PREFIX) && rest.find('#') != std::string_view::npos;
}

std::optional<std::string> percent_decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // An escape needs three characters from here on, so "%4" at the end of the text is refused
        // and the two reads below stay in range.
        if (text.size() - i < 3) return std::nullopt;
        const int hi = hex_value(text[i + 1]);
        const int lo = hex_value(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // For "%C3" this is 12 * 16 + 3 = 195, the first byte of a two-byte UTF-8 character. One
        // character may thus span several escapes, which is why UTF-8 is checked on the finished
        // text.
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    if (!is_valid_utf8(out)) return std::nullopt;
    return out;
}

std::optional<std::string> clean_name(std::string_view text) {
    const std::string_view name = trim_white_space(text);
    if (name.empty()) return std::nullopt;
    std::size_t chars = 0;
    for (std::size_t pos = 0; pos < name.size();) {
        const auto c = next_scalar(name, pos);
        if (!c || is_control(*c)) return std::nullopt;
        // The limit counts code points, not bytes, so a name in a non-Latin script may have as
        // many characters as an ASCII one.
        if (++chars > INVITE_NAME_MAX_CHARS) return std::nullopt;
    }
    return std::string(name);
}

std::variant<Invite, InviteError> parse_invite(std::string server, std::string_view code,
                                               std::optional<std::string> name) {
    // The server comes first, so a link with both parts wrong is reported as BadServer.
    if (!valid_server(server)) return InviteError::BadServer;
    // The setup form accepts spaces in a typed code; a link never holds one.
    if (code.find(' ') != std::string_view::npos) return InviteError::BadCode;
    const auto parsed = parse_pair_code(code);
    if (!parsed) return InviteError::BadCode;
    // The code is written out again from its parsed value, so the form gets the display form
    // however the link spelled it.
    return Invite{std::move(server), format_pair_code(*parsed), std::move(name)};
}

std::variant<Invite, InviteError> read_invite(std::string_view text) {
    const std::string_view link = trim_white_space(text);
    // The limits are in bytes and apply to the trimmed link, before any decoding. The prefixes
    // below must match in case, unlike in looks_like_invite.
    if (link.size() < INVITE_MIN_BYTES || link.size() > INVITE_MAX_BYTES) return InviteError::NotInvite;
    if (link.starts_with(WEB_PREFIX)) return read_web_link(link);
    if (link.starts_with(PROGRAM_PREFIX)) return read_program_link(link);
    return InviteError::NotInvite;
}

Problem invite_problem(InviteError error) {
    constexpr const char* ASK_OR_TYPE =
        "Ask whoever sent you the invite for a new one, or type the server and code by hand.";
    switch (error) {
    case InviteError::BadServer:
        return problem_new(std::string(BAD_LINK_SLUG), "The server in that link is not valid.", ASK_OR_TYPE);
    case InviteError::BadCode:
        return problem_new(std::string(BAD_LINK_SLUG), "The code in that link is not valid.", ASK_OR_TYPE);
    case InviteError::NotInvite:
        // Leaves the switch for the general notice below, which also gives the function a result
        // after the switch.
        break;
    }
    return problem_new(std::string(BAD_LINK_SLUG), "That is not a Zelvane invite link.",
                       "Copy the whole link from your invite, or ask whoever sent it for a new one.");
}

std::variant<Invite, Problem> invite_form_values(std::string_view text) {
    auto read = read_invite(text);
    if (auto* invite = std::get_if<Invite>(&read)) return std::move(*invite);
    return invite_problem(std::get<InviteError>(read));
}

}  // namespace zelv

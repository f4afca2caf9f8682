#pragma once
// Invite links: the quick test whether a text is meant as one, and the strict reading into
// the values of the setup form.
//   web form:     https://{host and path}#s={server}&c={code}&n={name}   (percent-encoded)
//   program form: zelv://pair/{server}/{code}
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "backend/records.h"

namespace zelv {

inline constexpr std::size_t INVITE_MIN_BYTES = 8;
inline constexpr std::size_t INVITE_MAX_BYTES = 600;
inline constexpr std::size_t INVITE_NAME_MAX_CHARS = 64;
inline constexpr std::string_view BAD_LINK_SLUG = "bad_link";

struct Invite {
    std::string server;               // as it stood in the link: host or [IPv6], ':' and port
    std::string code;                 // display form, "ABCD-EFGH"
    std::optional<std::string> name;  // cleaned; web form only
    bool operator==(const Invite&) const = default;
};

enum class InviteError : std::uint8_t { NotInvite = 0, BadServer = 1, BadCode = 2 };

// Loose: ignores letter case and looks only at the prefix (and '#' for the web form).
bool looks_like_invite(std::string_view text);

// "%XX" to bytes; '+' stays '+'. None for a broken escape or a result that is not UTF-8.
std::optional<std::string> percent_decode(std::string_view text);

// The display name trimmed; none when empty, longer than 64 characters or holding a
// control character.
std::optional<std::string> clean_name(std::string_view text);

// Checks the server (host and port rules) and the code of a link.
std::variant<Invite, InviteError> parse_invite(std::string server, std::string_view code,
                                               std::optional<std::string> name);

// The strict reading of a whole link, in either form.
std::variant<Invite, InviteError> read_invite(std::string_view text);

// The "bad_link" notice shown for a refused link.
Problem invite_problem(InviteError error);

// A link turned into what the setup form takes: the values, or the notice to show.
std::variant<Invite, Problem> invite_form_values(std::string_view text);

}  // namespace zelv

/*
 * Checks how invite text becomes a server, a code and an optional name, from the small helpers up
 * to whole links and the notice shown for a bad one. The tables go in the order of the work:
 * spotting a link, decoding percent escapes, cleaning the name, checking IPv6 text, then judging
 * server and code. The whole-link tests then show which failure wins when several are possible,
 * and that the name is the one part that can be bad without losing the invite.
 */
#include "app/invite.h"

#include <gtest/gtest.h>

#include "app/ipv6_text.h"

namespace zelv {
namespace {

using Reading = std::variant<Invite, InviteError>;

TEST(LooksLikeInvite, PrefixAnyCaseAfterLeadingWhiteSpace) {
    struct Row {
        const char* text;
        bool expected;
    };
    const Row rows[] = {
        {"zelv://pair/a:1/CODE", true},
        {"ZELV:", true},                       // only the prefix counts
        {" \t\n zelv:x", true},                // leading white space skipped
        {"\xE2\x80\x83zelv:x", true},          // U+2003 EM SPACE is white space too
        {"HTTPS://example.com/#s=x", true},    // either case
        {"https://#", true},                   // 9 bytes with '#'
        {"https://example.com/join", false},   // no '#'
        {"https:/#", false},                   // not the prefix
        {"zelv", false},                       // fewer than 5 bytes
        {"", false},
        {"   ", false},
        {"xzelv:", false},
        {"mailto:zelv:", false},
    };
    for (const auto& row : rows) EXPECT_EQ(looks_like_invite(row.text), row.expected) << row.text;
}

TEST(PercentDecode, EscapesAndFailures) {
    struct Row {
        const char* text;
        std::optional<std::string> expected;
    };
    // A '%' must be followed by two hex digits, so the sign in "%-1" is refused even though a
    // lenient number parser would take it. UTF-8 is judged on the joined result, not on single
    // escapes: "%c3%A9" yields two bytes that are valid together, while "%C3" alone is cut short.
    // Decoding happens once, so the '%' that "%25" gives stays as it is.
    const Row rows[] = {
        {"", ""},
        {"plain", "plain"},
        {"%2B+", "++"},                         // '+' is never a space
        {"a%20b", "a b"},
        {"%c3%A9", "\xC3\xA9"},                 // either case of hex digits
        {"100%25", "100%"},
        {"%", std::nullopt},
        {"ab%4", std::nullopt},                 // one digit left
        {"%G1", std::nullopt},
        {"%-1", std::nullopt},
        {"%FF", std::nullopt},                  // not UTF-8
        {"%C3", std::nullopt},                  // cut UTF-8
        {"\xFF", std::nullopt},                 // raw bytes are checked too
    };
    for (const auto& row : rows) EXPECT_EQ(percent_decode(row.text), row.expected) << row.text;
}

TEST(CleanName, TrimLengthAndControls) {
    const std::string sixty_four(64, 'x');
    const std::string umlauts = [] {
        std::string s;
        for (int i = 0; i < 64; ++i) s += "\xC3\xBC";  // 64 characters, 128 bytes
        return s;
    }();
    struct Row {
        std::string text;
        std::optional<std::string> expected;
    };
    // Trimming comes before counting: 64 letters with a space on both sides are 66 characters and
    // still pass, while 65 letters fail. White space at the ends is dropped, but a tab inside
    // refuses the whole name. The literals are split after their hex escapes because a following
    // 'A' or 'B' would be read as another hex digit.
    const Row rows[] = {
        {"  Ada  ", "Ada"},
        {"\xE3\x80\x80" "Ada\n", "Ada"},        // U+3000 and a line feed are trimmed
        {"Ada Lovelace", "Ada Lovelace"},
        {"", std::nullopt},
        {"    ", std::nullopt},
        {"A\tB", std::nullopt},
        {"A\x7F" "B", std::nullopt},
        {"A\xC2\x85" "B", std::nullopt},        // U+0085 inside is a control character
        {"A\xC2\x9F" "B", std::nullopt},
        {" " + sixty_four + " ", sixty_four},
        {sixty_four + "y", std::nullopt},
        {umlauts, umlauts},                      // characters are counted, not bytes
        {umlauts + "a", std::nullopt},
    };
    for (const auto& row : rows) EXPECT_EQ(clean_name(row.text), row.expected) << row.text;
}

TEST(Ipv6Text, StandardTextForm) {
    struct Row {
        const char* text;
        bool expected;
    };
    const Row rows[] = {
        {"::", true},
        {"::1", true},
        {"1::", true},
        {"2001:db8::8a2e:370:7334", true},
        {"2001:0DB8:0000:0000:0000:ff00:0042:8329", true},
        {"1:2:3:4:5:6:7::", true},
        {"::2:3:4:5:6:7:8", true},
        {"::ffff:192.0.2.1", true},
        {"1:2:3:4:5:6:192.0.2.1", true},
        {"::192.0.2.1", true},
        {"", false},
        {":", false},
        {":::", false},
        {"1:2:3:4:5:6:7", false},               // seven groups without "::"
        {"1:2:3:4:5:6:7:8:9", false},
        {"1:2:3:4:5:6:7:8::", false},           // "::" must stand for a group
        {"1::2::3", false},
        {":1:2:3:4:5:6:7", false},
        {"1:2:3:4:5:6:7:", false},
        {"1::2:", false},
        {"12345::", false},
        {"g::", false},
        {"fe80::1%eth0", false},                // no zone
        {"1:2:3:4:5:6:7:192.0.2.1", false},     // the IPv4 part takes two groups
        {"192.0.2.1::", false},                 // IPv4 only at the end
        {"::192.0.2", false},
        {"::192.0.2.256", false},
        {"::192.0.02.1", false},
        {"[::1]", false},
        {" ::1", false},
    };
    for (const auto& row : rows) EXPECT_EQ(is_ipv6_text(row.text), row.expected) << row.text;
}

TEST(ParseInvite, ServerRules) {
    // 63 bytes is the longest label accepted. The 64-byte one is refused although its whole host
    // name is far below the total limit.
    const std::string label63(63, 'a');
    const std::string label64(64, 'a');
    // 253 and 254 bytes: labels of 63 joined by dots, topped up.
    const std::string host253 = label63 + "." + label63 + "." + label63 + "." + std::string(61, 'b');
    // Three labels of 63 and three dots make 192 bytes, so a tail of 61 gives 253 and one of 62
    // gives 254. Both tails are within the label limit, which leaves the total length as the sole
    // reason for the refusal.
    const std::string host254 = label63 + "." + label63 + "." + label63 + "." + std::string(62, 'b');
    struct Row {
        std::string server;
        bool ok;
    };
    // The port must be 1 to 65535 by value, not by number of digits: twenty digits that come to 1
    // pass. "99999999999999999999" does not fit in 64 bits and has to be refused rather than wrap
    // to some port in range. Signs and spaces are refused too. In "2001:db8::1:80" the split at
    // the last ':' leaves a host that still holds colons, which is valid only inside brackets.
    const Row rows[] = {
        {"vpn.example.com:7400", true},
        {"localhost:1", true},
        {"a:65535", true},
        {"192.0.2.10:443", true},
        {"[2001:db8::1]:7400", true},           // split at the last ':'
        {"[::ffff:192.0.2.1]:9", true},
        {"host:007400", true},                  // leading zeros
        {"host:00000000000000000001", true},
        {"my-host.Example.COM:5", true},
        {label63 + ".x:1", true},
        {host253 + ":1", true},
        {"host", false},                        // no ':'
        {"host:", false},
        {"host:0", false},
        {"host:65536", false},
        {"host:99999999999999999999", false},
        {"host:+80", false},
        {"host:-80", false},
        {"host: 80", false},
        {":80", false},
        {"host.:80", false},                    // empty label at the end
        {".host:80", false},
        {"a..b:80", false},
        {label64 + ":80", false},
        {host254 + ":1", false},
        {"my_host:80", false},
        {"-host:80", false},
        {"host-:80", false},
        {"[::1:80", false},                     // no closing bracket
        {"[]:80", false},
        {"[host]:80", false},
        {"[fe80::1%eth0]:80", false},
        {"2001:db8::1:80", false},              // IPv6 needs brackets
        {"h\xC3\xA9st:80", false},
    };
    for (const auto& row : rows) {
        const Reading got = parse_invite(row.server, "ABCD-EFGH", std::nullopt);
        if (row.ok) {
            // Has to be an ASSERT: std::get throws when the variant holds the error instead. A
            // failure here therefore ends the test and skips the rows after it.
            ASSERT_TRUE(std::holds_alternative<Invite>(got)) << row.server;
            EXPECT_EQ(std::get<Invite>(got).server, row.server);  // stored unchanged
        } else {
            EXPECT_EQ(got, Reading(InviteError::BadServer)) << row.server;
        }
    }
}

TEST(ParseInvite, CodeRulesAndName) {
    struct Row {
        const char* code;
        std::optional<std::string> expected;
    };
    // Accepted codes come back in one form, upper case with a hyphen in the middle, whether or not
    // the hyphen was typed. "ABCD-EFG0" has the right length and shape and fails on its '0'.
    const Row rows[] = {
        {"ABCD-EFGH", "ABCD-EFGH"},
        {"abcd-efgh", "ABCD-EFGH"},
        {"ABCDEFGH", "ABCD-EFGH"},
        {"ABCD EFGH", std::nullopt},            // a space is refused here
        {"ABCD-EFG0", std::nullopt},
        {"ABCD-EFG", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& row : rows) {
        const Reading got = parse_invite("h:1", row.code, "Ada");
        if (row.expected) {
            EXPECT_EQ(got, Reading(Invite{"h:1", *row.expected, "Ada"})) << row.code;
        } else {
            EXPECT_EQ(got, Reading(InviteError::BadCode)) << row.code;
        }
    }
    // The server is checked first.
    EXPECT_EQ(parse_invite("h", "bad", std::nullopt), Reading(InviteError::BadServer));
}

TEST(ReadInvite, WholeLinks) {
    const Invite plain{"vpn.example.com:7400", "ABCD-EFGH", std::nullopt};
    const Invite named{"vpn.example.com:7400", "ABCD-EFGH", "Ada"};
    // Escaped ':' and a lower-case code are both in this link, so comparing it with the plain
    // invite also proves decoding and normalising. Many rows below add one field to it and so
    // differ from a good link in a single point.
    const std::string web = "https://zelvane.com/join#s=vpn.example.com%3A7400&c=abcd-efgh";
    // Pads a link with ignored path bytes to an exact trimmed length.
    const auto sized = [](std::size_t bytes) {
        const std::string tail = "#s=h%3A1&c=ABCDEFGH";
        return "https://" + std::string(bytes - 8 - tail.size(), 'p') + tail;
    };
    struct Row {
        std::string text;
        Reading expected;
    };
    const Row rows[] = {
        {web, plain},
        {web + "&n=%20Ada%20", named},
        {"https://x/#c=ABCDEFGH&n=Ada&s=vpn.example.com:7400", named},  // any order, ':' unescaped
        {" \r\n" + web + "\r\n\t ", plain},
        {"https://a#b#s=h:1&c=ABCDEFGH", InviteError::NotInvite},  // the fragment starts at the first '#'
        {"https://x/#s=h:1&c=ABCDEFGH&n=a=b", Invite{"h:1", "ABCD-EFGH", "a=b"}},
        {"https://x/#s=h%2B:1&c=ABCDEFGH", InviteError::BadServer},  // '+' is not a host character
        {"https://x/#s=[::1]%3A80&c=ABCDEFGH", Invite{"[::1]:80", "ABCD-EFGH", std::nullopt}},
        // a bad name never refuses the link
        {web + "&n=%4", plain},
        {web + "&n=%09", plain},
        {web + "&n=" + std::string(65, 'x'), plain},
        {web + "&n=", plain},
        {"https://zelvane.com/join", InviteError::NotInvite},
        {"https://zelvane.com/join#", InviteError::NotInvite},
        {web + "&", InviteError::NotInvite},
        {"https://x/#server=h:1&c=ABCDEFGH", InviteError::NotInvite},
        {"https://x/#S=h:1&c=ABCDEFGH", InviteError::NotInvite},
        {web + "&s=h:2", InviteError::NotInvite},
        {web + "&n=a&n=b", InviteError::NotInvite},
        {web + "&x=1", InviteError::NotInvite},
        {web + "&n", InviteError::NotInvite},
        {web + "&&n=a", InviteError::NotInvite},
        {"https://x/#s=h:1", InviteError::NotInvite},
        {"https://x/#c=ABCDEFGH", InviteError::NotInvite},
        {"https://x/#s=h%3&c=ABCDEFGH", InviteError::BadServer},
        {"https://x/#s=h:1&c=ABCD%2", InviteError::BadCode},
        {"https://x/#s=h:1&c=ABCD%20EFGH", InviteError::BadCode},
        {"https://x/#s=h:0&c=bad", InviteError::BadServer},
        {"HTTPS://x/#s=h:1&c=ABCDEFGH", InviteError::NotInvite},  // the strict reading wants lower case
        {"zelv://pair/vpn.example.com:7400/abcdefgh", plain},
        {"  zelv://pair/[2001:db8::1]:7400/ABCD-EFGH\n", Invite{"[2001:db8::1]:7400", "ABCD-EFGH", std::nullopt}},
        {"zelv://pair/h%3A1/ABCDEFGH", InviteError::BadServer},  // nothing is decoded
        {"zelv://pair/h:1/ABCDEFGH/", InviteError::NotInvite},
        {"zelv://pair/h:1", InviteError::NotInvite},
        {"zelv://pair/", InviteError::NotInvite},
        {"zelv://pair/h:1/", InviteError::BadCode},
        {"zelv://pair//ABCDEFGH", InviteError::BadServer},
        {"ZELV://PAIR/h:1/ABCDEFGH", InviteError::NotInvite},
        {"zelv://join/h:1/ABCDEFGH", InviteError::NotInvite},
        {"https:/", InviteError::NotInvite},      // 7 bytes
        {"zelv://", InviteError::NotInvite},
        {"", InviteError::NotInvite},
        {sized(600), Invite{"h:1", "ABCD-EFGH", std::nullopt}},
        {"  " + sized(600) + "  ", Invite{"h:1", "ABCD-EFGH", std::nullopt}},
        {sized(601), InviteError::NotInvite},
    };
    for (const auto& row : rows) EXPECT_EQ(read_invite(row.text), row.expected) << row.text;
}

TEST(InviteFormValues, ValuesOrTheBadLinkNotice) {
    const std::string ask = "Ask whoever sent you the invite for a new one, or type the server and code by hand.";
    struct Row {
        const char* text;
        Problem expected;
    };
    // All three failures share the slug "bad_link", so the sentences alone tell the user which
    // part was wrong. Text that is no invite gets different advice from a link whose server or
    // code is invalid.
    const Row rows[] = {
        {"hello there", {"bad_link", "That is not a Zelvane invite link.",
                         "Copy the whole link from your invite, or ask whoever sent it for a new one.", ""}},
        {"zelv://pair/h/ABCDEFGH", {"bad_link", "The server in that link is not valid.", ask, ""}},
        {"zelv://pair/h:1/ABCDEFG", {"bad_link", "The code in that link is not valid.", ask, ""}},
    };
    for (const auto& row : rows) {
        // The extra parentheses keep the comma in the variant's template arguments from splitting
        // the macro's arguments. Building the variant explicitly gives both sides the same type.
        EXPECT_EQ(invite_form_values(row.text), (std::variant<Invite, Problem>(row.expected))) << row.text;
    }
    EXPECT_EQ(invite_form_values("zelv://pair/h:1/ABCDEFGH"),
              (std::variant<Invite, Problem>(Invite{"h:1", "ABCD-EFGH", std::nullopt})));
}

}  // namespace
}  // namespace zelv

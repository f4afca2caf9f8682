/*
 * Checks the JSON line that request_line writes for a command to the service. The first test fixes
 * which members appear and in what order, and the second fixes how text is escaped inside a
 * member. Both compare whole lines including the final newline, so an extra member, a space or a
 * changed order fails.
 */
#include "backend/request_line.h"

#include <gtest/gtest.h>

namespace zelv {
namespace {

// An optional member that is not set is left out, and so is check when it is false. A text that is
// set but empty is still written, as in "server":"".
TEST(RequestLine, EveryCommandWithItsMembersInOrder) {
    struct Row {
        const char* why;
        ServiceCommand command;
        std::string line;
    };
    const Row rows[] = {
        {"status", command::Status{}, R"({"cmd":"status"})"},
        {"connect, nothing given", command::Connect{}, R"({"cmd":"connect"})"},
        {"connect, key only", command::Connect{std::nullopt, "k3y"}, R"({"cmd":"connect","key":"k3y"})"},
        {"connect, server only", command::Connect{"vpn.example:7400", std::nullopt},
         R"({"cmd":"connect","server":"vpn.example:7400"})"},
        {"connect, server before key", command::Connect{"s", "k"}, R"({"cmd":"connect","server":"s","key":"k"})"},
        {"disconnect", command::Disconnect{}, R"({"cmd":"disconnect"})"},
        {"set_tier", command::SetTier{"wlan0", Tier::backup}, R"({"cmd":"set_tier","iface":"wlan0","tier":"backup"})"},
        {"set_mode", command::SetMode{Mode::redundant}, R"({"cmd":"set_mode","mode":"redundant"})"},
        {"pair", command::Pair{"vpn.example:7400", "abcd-efgh"},
         R"({"cmd":"pair","server":"vpn.example:7400","code":"abcd-efgh"})"},
        {"update without check", command::Update{false}, R"({"cmd":"update"})"},
        {"update with check", command::Update{true}, R"({"cmd":"update","check":true})"},
        {"empty texts", command::Pair{"", ""}, R"({"cmd":"pair","server":"","code":""})"},
    };
    // The table holds the lines without their end, so the newline that closes a request is added
    // here once.
    for (const auto& row : rows) EXPECT_EQ(request_line(row.command), row.line + "\n") << row.why;
}

TEST(RequestLine, TextsAreEscapedByteForByte) {
    struct Row {
        const char* why;
        std::string text;
        std::string written;
    };
    // The NUL row passes the length 3, because a string built from the bare literal would end at
    // the NUL. The literal for byte 0x01 is split before the b, which is a hex digit and would
    // otherwise become part of the escape.
    const Row rows[] = {
        {"quotation mark", "a\"b", R"(a\"b)"},
        {"backslash", "a\\b", R"(a\\b)"},
        {"tab", "a\tb", R"(a\tb)"},
        {"the short escapes", "\b\f\n\r", R"(\b\f\n\r)"},
        {"byte 0x01", "a\x01" "b", R"(a\u0001b)"},
        {"byte 0x1f, lower-case hex", "\x1f", R"(\u001f)"},
        {"NUL", std::string("a\0b", 3), R"(a\u0000b)"},
        {"DEL as it is", "\x7f", "\x7f"},
        {"a non-ASCII letter as its UTF-8 bytes", "\xC3\xBC", "\xC3\xBC"},
        {"a line that tries to add a member", "x\",\"cmd\":\"disconnect", R"(x\",\"cmd\":\"disconnect)"},
    };
    for (const auto& row : rows) {
        // Each text travels as the server of a Connect without a key, so the expected line is a
        // fixed start, the escaped text and a fixed end. In the last row the quotation marks come
        // out escaped, so the text stays one value and adds no second cmd member.
        EXPECT_EQ(request_line(command::Connect{row.text, std::nullopt}),
                  R"({"cmd":"connect","server":")" + row.written + "\"}\n")
            << row.why;
    }
}

}  // namespace
}  // namespace zelv

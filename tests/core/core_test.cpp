/*
 * Checks the error chain, the wrapper that holds a value or an error, and the UTF-8 validator.
 * Context added to an error goes in front of what is already there, while the root cause stays
 * readable behind it. The wrapper passes context on to its error.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/result.h"
#include "core/utf8.h"

namespace zelv {
namespace {

TEST(Error, ChainIsOutermostFirstAndKeepsTheIoRoot) {
    Error e = Error::io(IoKind::permission_denied, 5, "Access is denied.")
                  .with_context("opening")
                  .with_context("connecting to \\\\.\\pipe\\zelv");
    // Stops here on a wrong size, because the lines below index the chain.
    ASSERT_EQ(e.chain().size(), 3u);
    EXPECT_EQ(e.chain()[0], "connecting to \\\\.\\pipe\\zelv");
    EXPECT_EQ(e.chain()[2], "Access is denied.");
    EXPECT_TRUE(e.has_io_kind(IoKind::permission_denied));
    EXPECT_EQ(e.io_error()->native_code, 5);
    EXPECT_EQ(e.to_string(), "connecting to \\\\.\\pipe\\zelv: opening: Access is denied.");
    EXPECT_FALSE(Error::message("the daemon hung up").io_error().has_value());
}

TEST(Result, HoldsValueOrError) {
    Result<int> good = 7;
    ASSERT_TRUE(good.ok());
    EXPECT_EQ(*good, 7);
    Result<int> bad = Error::message("nope");
    ASSERT_FALSE(bad.ok());
    auto wrapped = std::move(bad).with_context("reading the answer");
    EXPECT_EQ(wrapped.error().to_string(), "reading the answer: nope");
    // Adding context to a good result drops the text and passes the value through.
    Result<int> still_good = std::move(good).with_context("unused");
    EXPECT_EQ(*still_good, 7);
}

TEST(Utf8, Validation) {
    struct Row {
        // A string with its own length, so that the row with a NUL keeps all three bytes.
        std::string bytes;
        bool valid;
        const char* why;
    };
    // The refused rows sit on the limits: C0 AF would decode to 2F, which fits in one byte, ED A0
    // 80 to U+D800, and F4 90 80 80 to 110000, one past the last code point.
    const Row rows[] = {
        {"", true, "empty"},
        {"plain ascii", true, "ascii"},
        {"\xC3\xBC", true, "two-byte letter"},
        {"\xE2\x82\xAC", true, "three bytes"},
        {"\xF0\x9F\x98\x80", true, "four bytes"},
        {"\xF4\x8F\xBF\xBF", true, "U+10FFFF"},
        {"\xC3", false, "cut short"},
        {"\xC0\xAF", false, "overlong two bytes"},
        {"\xE0\x80\xAF", false, "overlong three bytes"},
        {"\xED\xA0\x80", false, "surrogate"},
        {"\xF4\x90\x80\x80", false, "above U+10FFFF"},
        {"\xFF", false, "never valid"},
        {"\x80", false, "lone continuation"},
        {"a\xE2\x82", false, "truncated at the end"},
        {std::string("a\0b", 3), true, "NUL is valid UTF-8"},
    };
    for (const auto& row : rows) EXPECT_EQ(is_valid_utf8(row.bytes), row.valid) << row.why;
}

}  // namespace
}  // namespace zelv

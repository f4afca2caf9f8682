#include "core/unicode_text.h"

#include <gtest/gtest.h>

namespace zelv {
namespace {

TEST(TrimWhiteSpace, UnicodeWhiteSpaceAndBrokenBytes) {
    struct Row {
        const char* text;
        const char* leading;  // trim_leading_white_space
        const char* both;     // trim_white_space
    };
    const Row rows[] = {
        {"", "", ""},
        {" \t\r\n\v\f", "", ""},
        {"\xC2\xA0" "a b\xE2\x80\xA8", "a b\xE2\x80\xA8", "a b"},  // U+00A0, U+2028
        {"\xE1\x9A\x80x\xE3\x80\x80", "x\xE3\x80\x80", "x"},        // U+1680, U+3000
        {"\xE2\x80\x8B" "x", "\xE2\x80\x8B" "x", "\xE2\x80\x8B" "x"},  // U+200B is not white space
        {"\xFF x \xFF", "\xFF x \xFF", "\xFF x \xFF"},                // broken bytes are kept
        {" x\xE2\x80", "x\xE2\x80", "x\xE2\x80"},                    // a cut sequence at the end
        {"\xC2 ", "\xC2 ", "\xC2"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(trim_leading_white_space(row.text), row.leading) << row.text;
        EXPECT_EQ(trim_white_space(row.text), row.both) << row.text;
    }
}

}  // namespace
}  // namespace zelv

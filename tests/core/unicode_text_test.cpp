#include "core/unicode_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/utf16.h"
#include "core/utf8_lossy.h"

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

using Views = std::vector<std::string_view>;

const std::string NBSP = "\xC2\xA0";            // U+00A0
const std::string IDEO_SPACE = "\xE3\x80\x80";  // U+3000
const std::string FFFD = "\xEF\xBF\xBD";

TEST(SplitWhiteSpace, SplitsAtRunsOfAnyWhiteSpace) {
    struct Row {
        std::string text;
        Views fields;
    };
    const Row rows[] = {
        {"", {}},
        {" \t ", {}},
        {"  0.0.0.0\t 128.0.0.0  ", {"0.0.0.0", "128.0.0.0"}},
        {"a" + NBSP + "b" + IDEO_SPACE + IDEO_SPACE + "c", {"a", "b", "c"}},
        {"a\x0B\x0C" "b\xC2\x85" "c", {"a", "b", "c"}},  // VT, FF, NEL
        {"a\xE2\x80\x8B" "b", {"a\xE2\x80\x8B" "b"}},    // U+200B is not white space
        {"\xFF \xC2", {"\xFF", "\xC2"}},                 // broken bytes are text
    };
    for (const auto& row : rows) EXPECT_EQ(split_white_space(row.text), row.fields) << row.text;
}

TEST(TextLines, EndAtLineFeedWithOneCarriageReturnDropped) {
    EXPECT_EQ(text_lines("a\r\nb\nc"), (Views{"a", "b", "c"}));
    EXPECT_EQ(text_lines("a\r\r\n\n"), (Views{"a\r", ""}));
    EXPECT_EQ(text_lines("a\rb"), (Views{"a\rb"}));  // a lone CR ends no line
    EXPECT_EQ(text_lines(""), Views{});
}

TEST(ToLowerFull, LowerCasesEveryScript) {
    struct Row {
        std::string text;
        std::string lower;
    };
    const Row rows[] = {
        {"NordLynx Tunnel", "nordlynx tunnel"},
        {"SURFSHAR\xE2\x84\xAA", "surfshark"},                     // KELVIN SIGN becomes k
        {"\xC3\x84\xC3\x96\xC3\x9C", "\xC3\xA4\xC3\xB6\xC3\xBC"},  // ÄÖÜ
        {"\xC4\xB0", "i\xCC\x87"},                                 // İ becomes i and a combining dot
        {"\xCE\xA3\xCE\x91", "\xCF\x83\xCE\xB1"},                  // ΣΑ
        {"\xD0\x9F\xD1\x80\xD0\xBE", "\xD0\xBF\xD1\x80\xD0\xBE"},  // Про
        {"\xF0\x90\x90\x80", "\xF0\x90\x90\xA8"},                  // DESERET CAPITAL LONG I, past the BMP
        {"A\xFF" "B", "a\xFF" "b"},                                 // broken bytes pass unchanged
    };
    for (const auto& row : rows) EXPECT_EQ(to_lower_full(row.text), row.lower) << row.text;
}

TEST(Utf8Lossy, EachBrokenByteBecomesOneReplacement) {
    struct Row {
        std::string bytes;
        std::string text;
    };
    const Row rows[] = {
        {"plain \xC3\xA9", "plain \xC3\xA9"},
        {"a\xFF" "b", "a" + FFFD + "b"},
        {"\xE2\x82" "A", FFFD + FFFD + "A"},
        {"\xED\xA0\x80", FFFD + FFFD + FFFD},  // an encoded surrogate
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    };
    for (const auto& row : rows) EXPECT_EQ(utf8_lossy(row.bytes), row.text);
}

TEST(WideToString, ConvertsUpToTheTerminatorAndReplacesLoneSurrogates) {
    struct Row {
        std::u16string units;
        std::string text;
        bool valid;  // no lone surrogate
    };
    const Row rows[] = {
        {u"Wi-Fi 2", "Wi-Fi 2", true},
        {u"\u00C4thernet", "\xC3\x84thernet", true},
        {u"\U0001F600", "\xF0\x9F\x98\x80", true},
        {std::u16string(u"a") + char16_t(0xD83D) + u"b", "a" + FFFD + "b", false},  // lone high surrogate
        {std::u16string(u"a") + char16_t(0xD83D), "a" + FFFD, false},               // a high one at the end
        {std::u16string(u"a") + char16_t(0xDE00), "a" + FFFD, false},               // lone low surrogate
        {std::u16string(u"a") + char16_t(0xDE00) + char16_t(0xD83D), "a" + FFFD + FFFD, false},  // the wrong way round
        {std::u16string(u"ab\0cd", 5), "ab", true},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(wide_to_string(row.units.c_str()), row.text);
        EXPECT_EQ(is_valid_utf16(std::u16string_view(row.units)), row.valid) << row.text;
    }
    EXPECT_EQ(wide_to_string(static_cast<const char16_t*>(nullptr)), "");
    // A counted text keeps its NULs, and a high surrogate cut off at its end is lone.
    EXPECT_EQ(wide_to_string(std::u16string_view(u"ab\0cd", 5)), std::string("ab\0cd", 5));
    EXPECT_EQ(wide_to_string(std::u16string_view(u"a\U0001F600", 2)), "a" + FFFD);
}

}  // namespace
}  // namespace zelv

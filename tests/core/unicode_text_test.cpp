#include "core/unicode_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/utf16.h"
#include "core/utf8_decode.h"

namespace zelv {
namespace {

using Views = std::vector<std::string_view>;

const std::string NBSP = "\xC2\xA0";          // U+00A0
const std::string IDEO_SPACE = "\xE3\x80\x80";  // U+3000
const std::string FFFD = "\xEF\xBF\xBD";

TEST(UnicodeText, SplitsAtRunsOfAnyWhiteSpace) {
    struct Case {
        std::string text;
        Views fields;
    };
    const Case cases[] = {
        {"", {}},
        {" \t ", {}},
        {"  0.0.0.0\t 128.0.0.0  ", {"0.0.0.0", "128.0.0.0"}},
        {"a" + NBSP + "b" + IDEO_SPACE + IDEO_SPACE + "c", {"a", "b", "c"}},
        {"a\x0B\x0C" "b\xC2\x85" "c", {"a", "b", "c"}},           // VT, FF, NEL
        {"a\xE2\x80\x8B" "b", {"a\xE2\x80\x8B" "b"}},             // zero-width space is no white space
        {"\xFF \xC2", {"\xFF", "\xC2"}},                          // broken bytes are text
    };
    for (const auto& c : cases) EXPECT_EQ(split_unicode_space(c.text), c.fields) << c.text;
}

TEST(UnicodeText, TrimsBothEnds) {
    EXPECT_EQ(trim_unicode_space(NBSP + " Status update: Connected \r" + IDEO_SPACE), "Status update: Connected");
    EXPECT_EQ(trim_unicode_space(" \t" + NBSP), "");
    EXPECT_EQ(trim_unicode_space("a b"), "a b");
}

TEST(UnicodeText, LinesEndAtLineFeedWithOneCarriageReturnDropped) {
    EXPECT_EQ(text_lines("a\r\nb\nc"), (Views{"a", "b", "c"}));
    EXPECT_EQ(text_lines("a\r\r\n\n"), (Views{"a\r", ""}));
    EXPECT_EQ(text_lines("a\rb"), (Views{"a\rb"}));  // a lone CR ends no line
    EXPECT_EQ(text_lines(""), Views{});
}

TEST(UnicodeText, LowerCasesFully) {
    struct Case {
        std::string text;
        std::string lower;
    };
    const Case cases[] = {
        {"NordLynx Tunnel", "nordlynx tunnel"},
        {"SURFSHAR\xE2\x84\xAA", "surfshark"},                    // KELVIN SIGN becomes k
        {"\xC3\x84\xC3\x96\xC3\x9C", "\xC3\xA4\xC3\xB6\xC3\xBC"},  // ÄÖÜ
        {"\xC4\xB0", "i\xCC\x87"},                                // İ becomes i and a combining dot
        {"\xCE\xA3\xCE\x91", "\xCF\x83\xCE\xB1"},                 // ΣΑ
        {"\xD0\x9F\xD1\x80\xD0\xBE", "\xD0\xBF\xD1\x80\xD0\xBE"},  // Про
        {"\xF0\x90\x90\x80", "\xF0\x90\x90\xA8"},                 // DESERET CAPITAL LONG I, outside the BMP
        {"A\xFF" "B", "a\xFF" "b"},                                // broken bytes pass unchanged
    };
    for (const auto& c : cases) EXPECT_EQ(to_lower_full(c.text), c.lower) << c.text;
}

TEST(Utf8Lossy, EachFaultBecomesOneReplacement) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"plain \xC3\xA9", "plain \xC3\xA9"},
        {"a\xFF" "b", "a" + FFFD + "b"},
        {"\xE2\x82", FFFD},                         // cut short: one fault
        {"\xE2\x82" "A", FFFD + "A"},
        {"\xC0\xAF", FFFD + FFFD},                  // overlong lead is no prefix of anything valid
        {"\xED\xA0\x80", FFFD + FFFD + FFFD},       // an encoded surrogate
        {"\xF4\x90\x80\x80", FFFD + FFFD + FFFD + FFFD},  // past U+10FFFF
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) EXPECT_EQ(utf8_lossy(c.bytes), c.text);
}

TEST(WideToString, ConvertsUpToTheTerminatorAndReplacesLoneSurrogates) {
    struct Case {
        std::u16string units;
        std::string text;
    };
    const Case cases[] = {
        {u"Wi-Fi 2", "Wi-Fi 2"},
        {u"\u00C4thernet", "\xC3\x84thernet"},
        {u"\U0001F600", "\xF0\x9F\x98\x80"},
        {std::u16string(u"a") + char16_t(0xD83D) + u"b", "a" + FFFD + "b"},  // lone high surrogate
        {std::u16string(u"a") + char16_t(0xD83D), "a" + FFFD},               // high one at the end
        {std::u16string(u"a") + char16_t(0xDE00), "a" + FFFD},               // lone low surrogate
        {std::u16string(u"ab\0cd", 5), "ab"},
    };
    for (const auto& c : cases) EXPECT_EQ(wide_to_string(c.units.c_str()), c.text);
    EXPECT_EQ(wide_to_string(static_cast<const char16_t*>(nullptr)), "");
}

}  // namespace
}  // namespace zelv

/*
 * Checks how typed text becomes a pair code and how a code is written for display. parse_pair_code
 * drops hyphens and spaces, turns letters into upper case and accepts the rest only if it is eight
 * characters of PAIR_ALPHABET; otherwise it returns no code. format_pair_code puts a hyphen in the
 * middle, and its result must parse back to an equal code. The two therefore have to change
 * together, along with the alphabet.
 */
#include "proto/pair_code.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zelv {
namespace {

struct ParseCase {
    std::string input;
    std::optional<std::string> code;  // none: not a code
    const char* why;
};

TEST(ParsePairCode, Table) {
    // The length counts after skipping: "A-B-C-D-2-3-4-5" is 15 characters but leaves eight. Two
    // literals are split because the digits after \x9C or \0 would otherwise join the escape. The
    // NUL case passes its length, 4 + 1 + 4 = 9, since a plain C string would end after "ABCD".
    const ParseCase cases[] = {
        {"ABCD2345", "ABCD2345", "plain code"},
        {"abcd2345", "ABCD2345", "lower case becomes upper case"},
        {"AbCd2345", "ABCD2345", "mixed case"},
        {"ABCD-2345", "ABCD2345", "display form"},
        {"A-B-C-D-2-3-4-5", "ABCD2345", "a hyphen between every character"},
        {"  ABCD 2345  ", "ABCD2345", "leading, inner and trailing spaces"},
        {"ABCD---2345", "ABCD2345", "several hyphens in a row"},
        {"-ABCD2345-", "ABCD2345", "hyphens at both ends"},
        {"llll2345", "LLLL2345", "lower-case l is accepted"},
        {"ZYXW9876", "ZYXW9876", "last letters and highest digits"},
        {"ABCD2340", std::nullopt, "digit 0"},
        {"ABCD2341", std::nullopt, "digit 1"},
        {"ABCO2345", std::nullopt, "letter O"},
        {"ABCo2345", std::nullopt, "letter o"},
        {"ABCI2345", std::nullopt, "letter I"},
        {"ABCi2345", std::nullopt, "letter i"},
        {"ABCD\t2345", std::nullopt, "a tab is not skipped"},
        {"ABCD_2345", std::nullopt, "an underscore is not skipped"},
        {"ABCD.2345", std::nullopt, "a dot"},
        {"ABC\xC3\x9C" "2345", std::nullopt, "a non-ASCII letter"},
        {"ABCD234", std::nullopt, "seven characters"},
        {"ABCD23456", std::nullopt, "nine characters"},
        {"", std::nullopt, "empty"},
        {" - -- ", std::nullopt, "only hyphens and spaces"},
        {std::string("ABCD\0" "2345", 9), std::nullopt, "a NUL byte"},
    };
    for (const auto& c : cases) {
        const auto parsed = parse_pair_code(c.input);
        if (c.code) {
            // This has to stop the test on failure, because the next line reads through the
            // optional.
            ASSERT_TRUE(parsed.has_value()) << c.why;
            EXPECT_EQ(parsed->text(), *c.code) << c.why;
        } else {
            EXPECT_FALSE(parsed.has_value()) << c.why;
        }
    }
}

TEST(PairCode, AlphabetHasNoLookalikes) {
    EXPECT_EQ(PAIR_ALPHABET.size(), 32u);
    for (char c : std::string("01IO")) EXPECT_EQ(PAIR_ALPHABET.find(c), std::string::npos) << c;
}

TEST(FormatPairCode, RoundTripsThroughParse) {
    for (const char* text : {"ABCD2345", "zyxw9876", "q-r-s-t-u-v-w-x"}) {
        const auto code = parse_pair_code(text);
        ASSERT_TRUE(code) << text;
        const std::string shown = format_pair_code(*code);
        EXPECT_EQ(shown.size(), 9u);
        EXPECT_EQ(shown[4], '-');
        EXPECT_EQ(parse_pair_code(shown), code) << shown;
    }
    // The round trip would also pass if the shown text were lower case; this fixed result pins the
    // upper case and the place of the hyphen.
    EXPECT_EQ(format_pair_code(*parse_pair_code("abcd2345")), "ABCD-2345");
}

}  // namespace
}  // namespace zelv

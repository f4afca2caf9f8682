/*
 * Checks the cut of a UTF-8 text to a limit counted in UTF-16 units. The result may be shorter
 * than the limit, since a character that does not fit whole is left out.
 */
#include "core/utf16_prefix.h"

#include <gtest/gtest.h>

#include <string>

namespace zelv {
namespace {

const std::string GRIN = "\xF0\x9F\x98\x80";  // U+1F600, a surrogate pair

TEST(Utf16Prefix, KeepsWholeCharacters) {
    struct Row {
        std::string text;
        std::size_t max_units;
        std::string prefix;
        const char* why;
    };
    // In the last row eight two-byte letters after 120 x make 128 units, so one letter goes and
    // 127 units in 134 bytes stay. Literals are split before "b" and "a" because these are hex
    // digits and would be read into the escape.
    const Row rows[] = {
        {"abc", 3, "abc", "fits exactly"},
        {"abcd", 3, "abc", "cut at the limit"},
        {"", 0, "", "empty"},
        {"a\xC3\xBC" "b", 2, "a\xC3\xBC", "a two-byte letter is one unit"},
        {"a\xF0\x9F\x98\x80", 2, "a", "a surrogate pair is never split"},
        {"a\xF0\x9F\x98\x80", 3, "a\xF0\x9F\x98\x80", "the pair fits"},
        {"\xFF\xFE" "a", 2, "\xFF\xFE", "stray bytes count one each"},
        // The notification area's tooltip: 127 units and the terminator.
        {std::string(200, 'x'), 127, std::string(127, 'x'), "a long tooltip"},
        {std::string(126, 'x') + GRIN, 127, std::string(126, 'x'), "a pair across the 127th unit goes"},
        {std::string(125, 'x') + GRIN, 127, std::string(125, 'x') + GRIN, "a pair ending on it stays"},
        {std::string(120, 'x') + "\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC", 127,
         std::string(120, 'x') + "\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC",
         "units, not bytes, are counted"},
    };
    for (const auto& row : rows) EXPECT_EQ(utf16_prefix(row.text, row.max_units), row.prefix) << row.why;
}

}  // namespace
}  // namespace zelv

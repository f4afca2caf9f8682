#include "core/utf16_prefix.h"

#include <gtest/gtest.h>

#include <string>

namespace zelv {
namespace {

TEST(Utf16Prefix, KeepsWholeCharacters) {
    struct Row {
        std::string text;
        std::size_t max_units;
        std::string prefix;
        const char* why;
    };
    const Row rows[] = {
        {"abc", 3, "abc", "fits exactly"},
        {"abcd", 3, "abc", "cut at the limit"},
        {"", 0, "", "empty"},
        {"a\xC3\xBC" "b", 2, "a\xC3\xBC", "a two-byte letter is one unit"},
        {"a\xF0\x9F\x98\x80", 2, "a", "a surrogate pair is never split"},
        {"a\xF0\x9F\x98\x80", 3, "a\xF0\x9F\x98\x80", "the pair fits"},
        {"\xFF\xFE" "a", 2, "\xFF\xFE", "stray bytes count one each"},
    };
    for (const auto& row : rows) EXPECT_EQ(utf16_prefix(row.text, row.max_units), row.prefix) << row.why;
}

}  // namespace
}  // namespace zelv

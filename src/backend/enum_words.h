/*
 * Converts enumerators to words and back through one array per enumeration, in which a word's
 * index is its enumerator's value, so the words must stand in the order of the enumerators, from 0
 * without gaps.
 */
#pragma once
// The lower-case wire words of the four enumerations, both ways.
#include <array>
#include <optional>
#include <string_view>

#include "backend/records.h"

namespace zelv {

// Left undefined, so an enumeration without words fails to compile.
template <class E>
struct EnumWords;

template <>
struct EnumWords<ConnState> {
    static constexpr std::array<std::string_view, 5> words{"disconnected", "connecting", "connected",
                                                           "reconnecting", "paused"};
};
template <>
struct EnumWords<Mode> {
    static constexpr std::array<std::string_view, 4> words{"speed", "streaming", "redundant", "failover"};
};
template <>
struct EnumWords<Tier> {
    static constexpr std::array<std::string_view, 4> words{"primary", "secondary", "backup", "off"};
};
template <>
struct EnumWords<LinkKind> {
    static constexpr std::array<std::string_view, 4> words{"ethernet", "wifi", "cellular", "unknown"};
};

template <class E>
constexpr std::string_view enum_word(E value) {
    const auto& words = EnumWords<E>::words;
    const auto index = static_cast<std::size_t>(value);
    // A value outside the array gives an empty view.
    return index < words.size() ? words[index] : std::string_view{};
}

// Exact, case-sensitive match.
template <class E>
constexpr std::optional<E> enum_from_word(std::string_view word) {
    const auto& words = EnumWords<E>::words;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // "wifi" is found at i = 1 and becomes the LinkKind of value 1.
        if (words[i] == word) return static_cast<E>(i);
    }
    return std::nullopt;
}

}  // namespace zelv

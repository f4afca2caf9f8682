#pragma once
// Reads records out of a JsonTape by the service's rules. Lenient: keys in any order,
// undeclared keys skipped with whatever value they hold, declared defaults, and every record
// also as an array of its values in field order. Strict: a declared key given twice, a
// missing required field, the wrong type, a number out of range and an unknown word all fail.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "backend/enum_words.h"
#include "backend/json_tape.h"
#include "core/concat.h"

namespace zelv {

enum class Presence : std::uint8_t {
    required,   // missing from an object or an array: the reply fails
    optional,   // missing from an object: none; an array must still hold its position (null)
    defaulted,  // missing from an object, or left off the end of an array: the default
};

class LenientReader;

template <class R>
struct FieldSpec {
    std::string_view key;
    Presence presence;
    bool (*read)(LenientReader&, std::uint32_t at, R& out);
};

// Specialised for every record R:
//   static constexpr std::string_view name;
//   static constexpr FieldSpec<R> fields[];   in declaration order
// The record's default-constructed value holds every field's default.
template <class R>
struct RecordSpec;

template <class T>
struct MemberPointer;
template <class C, class V>
struct MemberPointer<V C::*> {
    using Owner = C;
};

template <auto Member>
bool read_member(LenientReader& reader, std::uint32_t at, typename MemberPointer<decltype(Member)>::Owner& out);

// One row of a field table: field<&Status::links>("links", Presence::required).
template <auto Member>
constexpr FieldSpec<typename MemberPointer<decltype(Member)>::Owner> field(std::string_view key, Presence presence) {
    return {key, presence, &read_member<Member>};
}

class LenientReader {
public:
    explicit LenientReader(const JsonTape& tape) : tape_(tape) {}

    const JsonTape& tape() const { return tape_; }
    // What failed, and where ("links[1].kind").
    std::string failure() const;

    bool read(std::uint32_t at, std::string& out);
    bool read(std::uint32_t at, bool& out);
    bool read(std::uint32_t at, std::uint16_t& out);
    bool read(std::uint32_t at, std::uint64_t& out);
    bool read(std::uint32_t at, double& out);

    template <class T>
    bool read(std::uint32_t at, std::optional<T>& out) {
        if (tape_[at].kind == JsonKind::null) {
            out.reset();
            return true;
        }
        return read(at, out.emplace());
    }

    template <class T>
    bool read(std::uint32_t at, std::vector<T>& out) {
        const JsonNode& node = tape_[at];
        if (node.kind != JsonKind::array) return type_error(at, "a sequence");
        out.reserve(node.count);
        std::uint32_t index = 0;
        for (std::uint32_t i = at + 1; i < node.end; i = tape_[i].end, ++index) {
            if (!read(i, out.emplace_back())) return note_place(concat("[", std::to_string(index), "]"));
        }
        return true;
    }

    template <class T>
    bool read(std::uint32_t at, std::unique_ptr<T>& out) {
        out = std::make_unique<T>();
        return read(at, *out);
    }

    // An enumeration or a record.
    template <class T>
    bool read(std::uint32_t at, T& out) {
        if constexpr (std::is_enum_v<T>) {
            return read_enum(at, out);
        } else {
            const JsonNode& node = tape_[at];
            if (node.kind == JsonKind::object) return read_object(at, out);
            if (node.kind == JsonKind::array) return read_array(at + 1, node.count, out);
            return type_error(at, RecordSpec<T>::name);
        }
    }

    // The object form of a record; a member named `skip` is passed over.
    template <class R>
    bool read_object(std::uint32_t at, R& out, std::optional<std::string_view> skip = std::nullopt) {
        constexpr auto& fields = RecordSpec<R>::fields;
        static_assert(std::size(fields) <= 32, "one bit per field");
        std::uint32_t seen = 0;
        const std::uint32_t end = tape_[at].end;
        for (std::uint32_t key_at = at + 1; key_at < end; key_at = tape_[key_at + 1].end) {
            const std::string_view key = tape_.text(tape_[key_at]);
            if (skip && key == *skip) continue;
            const std::size_t index = find_field<R>(fields, key);
            if (index == std::size(fields)) continue;  // undeclared: skipped whatever it holds
            const std::uint32_t bit = std::uint32_t{1} << index;
            if (seen & bit) return fail(concat("duplicate field `", key, "`"));
            seen |= bit;
            if (!fields[index].read(*this, key_at + 1, out)) return note_place(concat(".", key));
        }
        for (std::size_t i = 0; i < std::size(fields); ++i) {
            if (!(seen & (std::uint32_t{1} << i)) && fields[i].presence == Presence::required) {
                return fail(concat("missing field `", fields[i].key, "`"));
            }
        }
        return true;
    }

    // The array form of a record: `count` values from node `first` on, in field order. Only
    // defaulted fields may be left off the end.
    template <class R>
    bool read_array(std::uint32_t first, std::uint32_t count, R& out) {
        constexpr auto& fields = RecordSpec<R>::fields;
        constexpr std::size_t size = std::size(fields);
        std::size_t least = size;
        while (least > 0 && fields[least - 1].presence == Presence::defaulted) --least;
        if (count < least || count > size) return length_error(count, least, size, RecordSpec<R>::name);
        std::uint32_t at = first;
        for (std::size_t i = 0; i < count; ++i, at = tape_[at].end) {
            if (!fields[i].read(*this, at, out)) return note_place(concat(".", fields[i].key));
        }
        return true;
    }

    template <class E>
    bool read_enum(std::uint32_t at, E& out) {
        const auto word = enum_word_at(at);
        if (!word) return false;
        const auto value = enum_from_word<E>(*word);
        if (!value) return unknown_word(*word, EnumWords<E>::words);
        out = *value;
        return true;
    }

    // Failures record their message and give false, so callers can return them directly.
    bool fail(std::string message);
    bool type_error(std::uint32_t at, std::string_view expected);
    bool unknown_word(std::string_view word, std::span<const std::string_view> expected);

private:
    template <class R>
    static std::size_t find_field(std::span<const FieldSpec<R>> fields, std::string_view key) {
        std::size_t i = 0;
        while (i < fields.size() && fields[i].key != key) ++i;
        return i;
    }
    // The word of an enumeration: a string, or an object whose one key is the word and whose
    // value is null or an empty object.
    std::optional<std::string_view> enum_word_at(std::uint32_t at);
    bool length_error(std::uint32_t count, std::size_t least, std::size_t most, std::string_view record);
    // Adds one step of the path to a failure on its way out; gives false.
    bool note_place(std::string step);

    const JsonTape& tape_;
    std::string message_;
    std::string place_;  // innermost step last, built from the inside out
};

template <auto Member>
bool read_member(LenientReader& reader, std::uint32_t at, typename MemberPointer<decltype(Member)>::Owner& out) {
    return reader.read(at, out.*Member);
}

}  // namespace zelv

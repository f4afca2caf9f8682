/*
 * Turns single tape nodes into scalars and enumeration words, and builds the failure texts. Each
 * scalar read checks the node's kind before it assigns, so a refused node leaves the target as it
 * was. A refusal goes through fail(), which stores the message and empties the path; callers then
 * put their own steps in front with note_place() while the false result travels outward. failure()
 * joins message and path once the outermost read has returned.
 */
#include "backend/lenient_reader.h"

#include <charconv>
#include <limits>

namespace zelv {

namespace {

// Words in failure messages are cut, so a huge string does not make a huge message.
std::string quoted(std::string_view text) {
    constexpr std::size_t MOST = 64;
    if (text.size() <= MOST) return concat("`", text, "`");
    // More than 64 bytes are present here, so text[cut] exists. If a three-byte character fills
    // bytes 63 to 65, text[64] is a continuation byte; cut drops to 63, its lead byte, and the
    // first 63 bytes are kept.
    std::size_t cut = MOST;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole characters
    return concat("`", text.substr(0, cut), "...`");
}

std::string describe(const JsonTape& tape, const JsonNode& node) {
    switch (node.kind) {
    case JsonKind::null: return "null";
    case JsonKind::boolean: return node.boolean ? "boolean `true`" : "boolean `false`";
    case JsonKind::unsigned_int: return concat("integer `", std::to_string(node.number.u), "`");
    case JsonKind::negative_int: return concat("integer `", std::to_string(node.number.i), "`");
    case JsonKind::floating: {
        // Without a precision, to_chars writes the shortest digits that read back as the same
        // double, at most 24 characters, so the buffer suffices. It adds no terminator, hence the
        // length taken from its end pointer.
        char buf[32];
        const auto end = std::to_chars(buf, buf + sizeof buf, node.number.f).ptr;
        return concat("floating point `", std::string_view(buf, end - buf), "`");
    }
    case JsonKind::string:
    case JsonKind::key: return concat("string ", quoted(tape.text(node)));
    case JsonKind::array: return "sequence";
    case JsonKind::object: return "map";
    }
    return "value";
}

// The range is tested on the 64-bit value because the cast would wrap: 70000 read as u16 fails
// with "invalid value: integer `70000`, expected u16". Negative integers are reported the same
// way, while a floating node, even 3.0, counts as a wrong type.
template <class T>
bool read_unsigned(LenientReader& reader, std::uint32_t at, T& out, std::string_view name) {
    const JsonNode& node = reader.tape()[at];
    if (node.kind == JsonKind::unsigned_int && node.number.u <= std::numeric_limits<T>::max()) {
        out = static_cast<T>(node.number.u);
        return true;
    }
    if (node.kind == JsonKind::unsigned_int || node.kind == JsonKind::negative_int) {
        return reader.fail(concat("invalid value: ", describe(reader.tape(), node), ", expected ", name));
    }
    return reader.type_error(at, name);
}

}  // namespace

std::string LenientReader::failure() const {
    if (place_.empty()) return message_;
    return concat(message_, " at ", std::string_view(place_).substr(place_[0] == '.' ? 1 : 0));
}

bool LenientReader::read(std::uint32_t at, std::string& out) {
    const JsonNode& node = tape_[at];
    if (node.kind != JsonKind::string) return type_error(at, "a string");
    out.assign(tape_.text(node));
    return true;
}

bool LenientReader::read(std::uint32_t at, bool& out) {
    const JsonNode& node = tape_[at];
    if (node.kind != JsonKind::boolean) return type_error(at, "a boolean");
    out = node.boolean;
    return true;
}

bool LenientReader::read(std::uint32_t at, std::uint16_t& out) { return read_unsigned(*this, at, out, "u16"); }

bool LenientReader::read(std::uint32_t at, std::uint64_t& out) { return read_unsigned(*this, at, out, "u64"); }

// Integers are accepted too; beyond 2^53 they may be rounded to a nearby double.
bool LenientReader::read(std::uint32_t at, double& out) {
    const JsonNode& node = tape_[at];
    switch (node.kind) {
    case JsonKind::unsigned_int: out = static_cast<double>(node.number.u); return true;
    case JsonKind::negative_int: out = static_cast<double>(node.number.i); return true;
    case JsonKind::floating: out = node.number.f; return true;
    default: return type_error(at, "f64");
    }
}

// The returned view points into the tape's text store, so it is valid only while the tape lives.
std::optional<std::string_view> LenientReader::enum_word_at(std::uint32_t at) {
    const JsonNode& node = tape_[at];
    if (node.kind == JsonKind::string) return tape_.text(node);
    if (node.kind == JsonKind::object && node.count == 1) {
        // With exactly one member, the key is the node at at + 1 and its value the one at at + 2.
        const JsonNode& value = tape_[at + 2];
        if (value.kind == JsonKind::null || (value.kind == JsonKind::object && value.count == 0)) {
            return tape_.text(tape_[at + 1]);
        }
        // type_error() clears the path, so the key's step can only be added after it.
        type_error(at + 2, "null or an empty map");
        note_place(concat(".", tape_.text(tape_[at + 1])));
        return std::nullopt;
    }
    if (node.kind == JsonKind::object) {
        fail(concat("invalid length ", std::to_string(node.count), ", expected a map with one key"));
        return std::nullopt;
    }
    type_error(at, "a word");
    return std::nullopt;
}

bool LenientReader::fail(std::string message) {
    message_ = std::move(message);
    place_.clear();
    return false;
}

bool LenientReader::type_error(std::uint32_t at, std::string_view expected) {
    return fail(concat("invalid type: ", describe(tape_, tape_[at]), ", expected ", expected));
}

bool LenientReader::unknown_word(std::string_view word, std::span<const std::string_view> expected) {
    std::string message = concat("unknown variant ", quoted(word), ", expected one of ");
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (i > 0) message += ", ";
        message += concat("`", expected[i], "`");
    }
    return fail(std::move(message));
}

bool LenientReader::length_error(std::uint32_t count, std::size_t least, std::size_t most, std::string_view record) {
    const std::string expected =
        least == most ? std::to_string(most) : concat(std::to_string(least), " to ", std::to_string(most));
    // A record taking one to three values gives "expected ... with 1 to 3 elements"; equal bounds
    // give a single number.
    return fail(concat("invalid length ", std::to_string(count), ", expected ", record, " with ", expected,
                       most == 1 ? " element" : " elements"));
}

bool LenientReader::note_place(std::string step) {
    place_.insert(0, step);
    return false;
}

}  // namespace zelv

#pragma once
// A JSON text flattened into one array of nodes, in document order. Unlike a DOM it keeps
// every object member as written (order and duplicate keys), tells unsigned, negative and
// fractional numbers apart, and lets a reader skip any value in one step.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

namespace zelv {

// Containers nested deeper than this fail the text; the outermost one is level 1.
inline constexpr std::size_t JSON_MAX_DEPTH = 127;

enum class JsonKind : std::uint8_t {
    null,
    boolean,
    unsigned_int,  // an integer without sign, fraction or exponent (also "-0")
    negative_int,  // an integer below zero that fits 64 bits
    floating,      // written with a fraction or an exponent, or an integer too large for 64 bits
    string,
    key,  // an object member's name; its value is the next node
    array,
    object,
};

struct JsonNode {
    JsonKind kind = JsonKind::null;
    bool boolean = false;
    std::uint32_t end = 0;     // index one past the last node of this value
    std::uint32_t count = 0;   // containers: members or elements; strings and keys: length in bytes
    std::uint32_t offset = 0;  // strings and keys: where their bytes start in the text store
    union {
        std::uint64_t u;
        std::int64_t i;
        double f;
    } number{0};
};

class JsonTape {
public:
    const JsonNode& operator[](std::uint32_t index) const { return nodes_[index]; }
    std::string_view text(const JsonNode& node) const {
        return std::string_view(strings_).substr(node.offset, node.count);
    }

    // Reads exactly one JSON value with only space, tab, line feed and carriage return around
    // it. Refuses a NUL byte anywhere, a byte-order mark and nesting past JSON_MAX_DEPTH.
    static Result<JsonTape> parse(std::string_view text);

private:
    std::vector<JsonNode> nodes_;
    std::string strings_;  // decoded strings and keys, back to back
};

}  // namespace zelv

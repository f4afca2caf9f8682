#include "backend/json_tape.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "core/concat.h"

namespace zelv {

namespace {

// Receives the library's events and appends one node per value or key.
class TapeBuilder {
public:
    TapeBuilder(std::vector<JsonNode>& nodes, std::string& strings) : nodes_(nodes), strings_(strings) {}

    const std::string& error() const { return error_; }

    bool null() {
        push(JsonKind::null);
        return true;
    }
    bool boolean(bool value) {
        nodes_[push(JsonKind::boolean)].boolean = value;
        return true;
    }
    bool number_integer(std::int64_t value) {
        // The library reports only negative integers here, and "-0": that one is plain zero.
        if (value >= 0) return number_unsigned(static_cast<std::uint64_t>(value));
        nodes_[push(JsonKind::negative_int)].number.i = value;
        return true;
    }
    bool number_unsigned(std::uint64_t value) {
        nodes_[push(JsonKind::unsigned_int)].number.u = value;
        return true;
    }
    bool number_float(double value, const std::string&) {
        nodes_[push(JsonKind::floating)].number.f = value;
        return true;
    }
    bool string(std::string& value) {
        push_text(JsonKind::string, value);
        return true;
    }
    bool key(std::string& value) {
        ++nodes_[open_.back()].count;
        push_text(JsonKind::key, value);
        return true;
    }
    bool binary(nlohmann::json::binary_t&) {  // never produced by JSON text
        error_ = "binary data in the text";
        return false;
    }

    bool start_object(std::size_t) { return open(JsonKind::object); }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(JsonKind::array); }
    bool end_array() { return close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& ex) {
        error_ = ex.what();
        return false;
    }

private:
    // Appends a value node; an array counts it as one more element.
    std::uint32_t push(JsonKind kind) {
        if (!open_.empty() && nodes_[open_.back()].kind == JsonKind::array) ++nodes_[open_.back()].count;
        return append(kind);
    }
    std::uint32_t append(JsonKind kind) {
        const auto index = static_cast<std::uint32_t>(nodes_.size());
        JsonNode& node = nodes_.emplace_back();
        node.kind = kind;
        node.end = index + 1;
        return index;
    }
    void push_text(JsonKind kind, const std::string& value) {
        const std::uint32_t index = kind == JsonKind::key ? append(kind) : push(kind);
        nodes_[index].offset = static_cast<std::uint32_t>(strings_.size());
        nodes_[index].count = static_cast<std::uint32_t>(value.size());
        strings_ += value;
    }
    bool open(JsonKind kind) {
        if (open_.size() == JSON_MAX_DEPTH) {
            error_ = concat("nested more than ", std::to_string(JSON_MAX_DEPTH), " levels deep");
            return false;
        }
        open_.push_back(push(kind));
        return true;
    }
    bool close() {
        nodes_[open_.back()].end = static_cast<std::uint32_t>(nodes_.size());
        open_.pop_back();
        return true;
    }

    std::vector<JsonNode>& nodes_;
    std::string& strings_;
    std::vector<std::uint32_t> open_;  // the containers not yet closed, outermost first
    std::string error_;
};

}  // namespace

Result<JsonTape> JsonTape::parse(std::string_view text) {
    // Node indices and string offsets are 32 bits; every node takes at least one byte of text.
    if (text.size() >= std::numeric_limits<std::uint32_t>::max()) return Error::message("the text is too long");
    // The library would take a NUL as the end of the text.
    if (text.find('\0') != std::string_view::npos) return Error::message("a NUL byte in the text");
    // The white space around the value goes before the library sees it: its lexer takes it
    // byte by byte, slowly, and a reply may be a megabyte of it.
    constexpr std::string_view WHITE_SPACE = " \t\n\r";
    const std::size_t first = text.find_first_not_of(WHITE_SPACE);
    text = first == std::string_view::npos
               ? std::string_view()
               : text.substr(first, text.find_last_not_of(WHITE_SPACE) - first + 1);
    // The library skips a byte-order mark where it starts reading, which is now after the
    // white space.
    if (text.starts_with("\xEF\xBB\xBF")) return Error::message("a byte-order mark in the text");

    JsonTape tape;
    tape.strings_.reserve(text.size());
    tape.nodes_.reserve(text.size() / 8 + 4);
    TapeBuilder builder(tape.nodes_, tape.strings_);
    if (!nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &builder)) {
        return Error::message(builder.error());
    }
    return tape;
}

}  // namespace zelv

/*
 * Decodes a reply that comes either as an object with named members or as an array with the same
 * values in order. JsonTape::parse() first flattens the text into a list of nodes; read_response()
 * then finds the word of `result`, and that word picks the variant whose fields read_body() has
 * LenientReader fill. The reader works from the RecordSpec tables, so these must be specialized
 * before the functions that use them. A failed read leaves its message in the reader, and
 * decode_response() turns it into the Error.
 */
#include "backend/decode_response.h"

#include "backend/json_tape.h"
#include "backend/lenient_reader.h"

namespace zelv {

// Field tables, in declaration order (which is also the order of the array form).
template <>
struct RecordSpec<Problem> {
    static constexpr std::string_view name = "a Problem";
    // A new entry in the middle shifts the later positions of the array form; one at the end
    // leaves them as they are.
    static constexpr FieldSpec<Problem> fields[] = {
        field<&Problem::slug>("slug", Presence::required),
        field<&Problem::what>("what", Presence::required),
        field<&Problem::next>("next", Presence::required),
        field<&Problem::detail>("detail", Presence::defaulted),
    };
};

template <>
struct RecordSpec<Link> {
    static constexpr std::string_view name = "a Link";
    static constexpr FieldSpec<Link> fields[] = {
        field<&Link::name>("name", Presence::required),
        field<&Link::label>("label", Presence::optional),
        field<&Link::kind>("kind", Presence::required),
        field<&Link::tier>("tier", Presence::required),
        field<&Link::has_route>("has_route", Presence::required),
        field<&Link::up>("up", Presence::required),
        field<&Link::rtt_ms>("rtt_ms", Presence::required),
        field<&Link::loss>("loss", Presence::required),
        field<&Link::down_bps>("down_bps", Presence::required),
        field<&Link::up_bps>("up_bps", Presence::required),
    };
};

template <>
struct RecordSpec<Status> {
    static constexpr std::string_view name = "a Status";
    static constexpr FieldSpec<Status> fields[] = {
        field<&Status::version>("version", Presence::defaulted),
        field<&Status::state>("state", Presence::required),
        field<&Status::server>("server", Presence::required),
        field<&Status::has_key>("has_key", Presence::required),
        field<&Status::mode>("mode", Presence::required),
        field<&Status::latency_ms>("latency_ms", Presence::required),
        field<&Status::tunnel_addr>("tunnel_addr", Presence::required),
        field<&Status::tun>("tun", Presence::optional),
        field<&Status::error>("error", Presence::optional),
        field<&Status::problem>("problem", Presence::defaulted),
        field<&Status::site>("site", Presence::defaulted),
        field<&Status::waiting>("waiting", Presence::defaulted),
        field<&Status::uptime_s>("uptime_s", Presence::optional),
        field<&Status::retry_in_s>("retry_in_s", Presence::defaulted),
        field<&Status::vpns>("vpns", Presence::defaulted),
        field<&Status::down_bps>("down_bps", Presence::required),
        field<&Status::up_bps>("up_bps", Presence::required),
        field<&Status::links>("links", Presence::required),
    };
};

template <>
struct RecordSpec<Attempt> {
    static constexpr std::string_view name = "an Attempt";
    static constexpr FieldSpec<Attempt> fields[] = {
        field<&Attempt::version>("version", Presence::required),
        field<&Attempt::from>("from", Presence::defaulted),
        field<&Attempt::started>("started", Presence::required),
        field<&Attempt::result>("result", Presence::required),
        field<&Attempt::detail>("detail", Presence::defaulted),
        field<&Attempt::log>("log", Presence::defaulted),
    };
};

template <>
struct RecordSpec<Report> {
    static constexpr std::string_view name = "a Report";
    static constexpr FieldSpec<Report> fields[] = {
        field<&Report::running>("running", Presence::required),
        field<&Report::latest>("latest", Presence::defaulted),
        field<&Report::outcome>("outcome", Presence::required),
        field<&Report::last>("last", Presence::defaulted),
    };
};

// With one field, the array form is the word followed by the status, as in ["ok", {...}].
template <>
struct RecordSpec<response::Ok> {
    static constexpr std::string_view name = "an ok reply";
    static constexpr FieldSpec<response::Ok> fields[] = {
        field<&response::Ok::status>("status", Presence::required),
    };
};

template <>
struct RecordSpec<response::Update> {
    static constexpr std::string_view name = "an update reply";
    static constexpr FieldSpec<response::Update> fields[] = {
        field<&response::Update::update>("update", Presence::required),
    };
};

// apply_exchange_outcome() shows `problem` when there is one and otherwise chooses a notice by how
// `message` begins.
template <>
struct RecordSpec<response::Error> {
    static constexpr std::string_view name = "an error reply";
    static constexpr FieldSpec<response::Error> fields[] = {
        field<&response::Error::message>("message", Presence::required),
        field<&response::Error::problem>("problem", Presence::defaulted),
    };
};

namespace {

constexpr std::string_view RESULT_KEY = "result";
// read_response() picks the variant by position in this array, so the order must match its three
// comparisons.
constexpr std::string_view RESULT_WORDS[] = {"ok", "update", "error"};

// The variant's fields, from the members other than "result" or the elements after the word.
template <class Body>
bool read_body(LenientReader& reader, Response& out) {
    const JsonNode& root = reader.tape()[0];
    // Filled apart from out, which is assigned only after the whole body was read.
    Body body;
    // RESULT_KEY is passed along because the object still holds that member, which no table lists.
    // In the array form the word is node 1, so its end is where the next element starts, and one
    // element fewer remains: ["ok", {...}] has count 2, which leaves 1 for the one field of Ok.
    const bool read = root.kind == JsonKind::object
                          ? reader.read_object(0, body, RESULT_KEY)
                          : reader.read_array(reader.tape()[1].end, root.count - 1, body);
    if (!read) return false;
    out = std::move(body);
    return true;
}

bool read_response(LenientReader& reader, Response& out) {
    const JsonTape& tape = reader.tape();
    const JsonNode& root = tape[0];
    // Index 0 is the root itself, so it can stand for a word not yet found.
    std::uint32_t word_at = 0;
    if (root.kind == JsonKind::object) {
        // A key's value is the node after it, and that value's end skips everything nested, so an
        // inner "result" is never taken for the outer one. With {"a":[1,2],"result":"ok"} the keys
        // are nodes 1 and 5: node 2, the array, ends at 5, and the word is node 6.
        for (std::uint32_t key_at = 1; key_at < root.end; key_at = tape[key_at + 1].end) {
            if (tape.text(tape[key_at]) != RESULT_KEY) continue;
            if (word_at != 0) return reader.fail("duplicate field `result`");
            word_at = key_at + 1;
        }
        if (word_at == 0) return reader.fail("missing field `result`");
    } else if (root.kind == JsonKind::array) {
        // Without an element there is no node 1 to look at.
        if (root.count == 0) return reader.fail("invalid length 0, expected a sequence that begins with `result`");
        word_at = 1;
    } else {
        return reader.type_error(0, "a reply object or sequence");
    }

    // Checked before text(), since offset and length are set only for strings and keys; in a
    // container, count is a number of elements.
    if (tape[word_at].kind != JsonKind::string) return reader.type_error(word_at, "the word of `result`");
    const std::string_view word = tape.text(tape[word_at]);
    if (word == RESULT_WORDS[0]) return read_body<response::Ok>(reader, out);
    if (word == RESULT_WORDS[1]) return read_body<response::Update>(reader, out);
    if (word == RESULT_WORDS[2]) return read_body<response::Error>(reader, out);
    return reader.unknown_word(word, RESULT_WORDS);
}

}  // namespace

Result<Response> decode_response(std::string_view text) {
    auto tape = JsonTape::parse(text);
    if (!tape) return std::move(tape).error();
    // A successful parse has at least one value, so the root at index 0 exists.
    LenientReader reader(*tape);
    Response response;
    if (!read_response(reader, response)) return Error::message(reader.failure());
    return response;
}

}  // namespace zelv

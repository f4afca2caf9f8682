/*
 * Writes a command as one line of JSON: the command word first, then the members its type carries,
 * then a line feed. The word is looked up by the variant's index, and texts pass through
 * append_string(). Since that escapes line feeds, the only raw one is the terminator.
 */
#include "backend/request_line.h"

#include <array>

#include "backend/enum_words.h"

namespace zelv {

namespace {

// The order must match the alternatives of ServiceCommand, because the variant's index picks the
// word. The array's size follows the variant, but too few words would still compile and leave the
// last ones empty.
constexpr std::array<std::string_view, std::variant_size_v<ServiceCommand>> COMMAND_WORDS{
    "status", "connect", "disconnect", "set_tier", "set_mode", "pair", "update"};

// A JSON string: quotation mark, backslash and control bytes escaped, every other byte as it is.
void append_string(std::string& out, std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out += "\\u00";
                out += HEX[(c >> 4) & 0xF];
                out += HEX[c & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

// The leading comma relies on a member already being there, and the key is written unescaped, so
// it must be a plain word.
void append_member(std::string& out, std::string_view key, std::string_view text) {
    out += ",\"";
    out += key;
    out += "\":";
    append_string(out, text);
}

}  // namespace

std::string_view command_word(const ServiceCommand& command) { return COMMAND_WORDS[command.index()]; }

std::string request_line(const ServiceCommand& command) {
    std::string out = "{\"cmd\":\"";
    out += command_word(command);
    out += '"';
    if (const auto* c = std::get_if<command::Connect>(&command)) {
        // An unset optional leaves its member out, whereas an empty string is still sent as "".
        if (c->server) append_member(out, "server", *c->server);
        if (c->key) append_member(out, "key", *c->key);
    } else if (const auto* c = std::get_if<command::SetTier>(&command)) {
        append_member(out, "iface", c->iface);
        append_member(out, "tier", enum_word(c->tier));
    } else if (const auto* c = std::get_if<command::SetMode>(&command)) {
        append_member(out, "mode", enum_word(c->mode));
    } else if (const auto* c = std::get_if<command::Pair>(&command)) {
        append_member(out, "server", c->server);
        append_member(out, "code", c->code);
    } else if (const auto* c = std::get_if<command::Update>(&command)) {
        if (c->check) out += ",\"check\":true";
    }
    out += "}\n";
    return out;
}

}  // namespace zelv

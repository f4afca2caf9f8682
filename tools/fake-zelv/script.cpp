/*
 * Turns the script text into lists of answers per command word and hands them out in turn. Parsing
 * reads the word of a line, then lets the same stream supply the behaviour and its arguments, with
 * TEXT unescaped last. The first bad line ends parsing with an error that names its number.
 * Afterwards the lists stay fixed and only the per-word counters move, so what a request gets
 * depends on the requests before it.
 */
#include "script.h"

#include <sstream>

#include "core/concat.h"

namespace zelv::fake {

namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Result<std::string> unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) return Error::message("a backslash at the end");
        switch (text[i]) {
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case '\\': out += '\\'; break;
        case 'x': {
            // A digit past the end counts as -1, like a wrong character, so "\x4" at the end is an
            // error. "\x41" gives 4 * 16 + 1 = 65, an "A".
            const int hi = i + 1 < text.size() ? hex_digit(text[i + 1]) : -1;
            const int lo = i + 2 < text.size() ? hex_digit(text[i + 2]) : -1;
            if (hi < 0 || lo < 0) return Error::message("\\x needs two hexadecimal digits");
            out += static_cast<char>(hi * 16 + lo);
            // Moves to the second digit; the loop's own step then passes it.
            i += 2;
            break;
        }
        default: return Error::message(concat("unknown escape \\", std::string(1, text[i])));
        }
    }
    return out;
}

// Expects the stream just behind the command word.
Result<Answer> parse_answer(std::istringstream& in) {
    std::string behaviour;
    in >> behaviour;
    Answer answer;
    if (behaviour == "close") return Answer{Behaviour::close, {}, 0};
    if (behaviour == "hang") return Answer{Behaviour::hang, {}, 0};
    if (behaviour == "flood") {
        answer.behaviour = Behaviour::flood;
        if (!(in >> answer.count)) return Error::message("flood needs a byte count");
        return answer;
    }
    if (behaviour == "pieces") {
        answer.behaviour = Behaviour::pieces;
        // The sender advances by this count, so 0 would never get through the text.
        if (!(in >> answer.count) || answer.count == 0) return Error::message("pieces needs a size above 0");
    } else if (behaviour == "reply") {
        answer.behaviour = Behaviour::reply;
    } else {
        return Error::message(concat("unknown behaviour: ", behaviour));
    }
    // Only one character is dropped, so further spaces belong to TEXT: two spaces before "hi" send
    // " hi". A missing TEXT gives an empty answer.
    in.get();  // the one space before TEXT
    std::string rest;
    std::getline(in, rest);
    auto text = unescape(rest);
    if (!text) return std::move(text).error();
    answer.text = std::move(text).value();
    return answer;
}

}  // namespace

Result<Script> Script::parse(const std::string& text) {
    Script script;
    std::istringstream lines(text);
    std::string line;
    // Skipped lines count too, so the number in an error matches the file.
    for (int number = 1; std::getline(lines, line); ++number) {
        // Drops the carriage return of a CRLF file, which would otherwise be sent as part of TEXT;
        // one written as \r is still an escape here and stays.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        std::string word;
        in >> word;
        auto answer = parse_answer(in);
        if (!answer) return std::move(answer).error().with_context(concat("script line ", std::to_string(number)));
        script.answers_[word].push_back(std::move(answer).value());
    }
    return script;
}

std::optional<Answer> Script::next(const std::string& word) {
    auto it = answers_.find(word);
    if (it == answers_.end()) it = answers_.find("*");
    if (it == answers_.end()) return std::nullopt;
    // Counted under the key that matched, so all words that fall back to "*" share one sequence. A
    // new counter starts at 0.
    std::size_t& used = used_[it->first];
    // With two answers, requests get index 0, 1, 1 and so on. A list is never empty, because parse
    // creates it together with its first answer, so size() - 1 cannot wrap.
    const Answer& answer = it->second[std::min(used, it->second.size() - 1)];
    ++used;
    return answer;
}

}  // namespace zelv::fake

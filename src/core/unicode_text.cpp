#include "core/unicode_text.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "core/utf8_decode.h"

namespace zelv {

namespace {

struct SimpleLower {
    char32_t from;
    char32_t to;
};
struct FullLower {
    char32_t from;
    std::uint8_t count;
    char32_t to[3];
};
struct CodeRange {
    char32_t first;
    char32_t last;
};

#include "core/unicode_tables.inc"

// Walks the code points of a text: calls `f(step, pos)` for each.
template <class F>
void for_each_code_point(std::string_view text, F&& f) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const Utf8Step step = decode_utf8(text, pos);
        f(step, pos);
        pos += step.length;
    }
}

bool is_space_at(const Utf8Step& step) { return step.valid && is_unicode_space(step.code_point); }

}  // namespace

bool is_unicode_space(char32_t cp) {
    return std::any_of(std::begin(WHITE_SPACE), std::end(WHITE_SPACE),
                       [cp](const CodeRange& r) { return cp >= r.first && cp <= r.last; });
}

std::string_view trim_unicode_space(std::string_view text) {
    std::size_t begin = text.size(), end = 0;
    for_each_code_point(text, [&](const Utf8Step& step, std::size_t pos) {
        if (is_space_at(step)) return;
        begin = std::min(begin, pos);
        end = pos + step.length;
    });
    if (begin >= end) return text.substr(0, 0);
    return text.substr(begin, end - begin);
}

std::vector<std::string_view> split_unicode_space(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    bool in_field = false;
    for_each_code_point(text, [&](const Utf8Step& step, std::size_t pos) {
        const bool space = is_space_at(step);
        if (space && in_field) fields.push_back(text.substr(start, pos - start));
        if (!space && !in_field) start = pos;
        in_field = !space;
    });
    if (in_field) fields.push_back(text.substr(start));
    return fields;
}

std::vector<std::string_view> text_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        text = lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
        if (lf != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
    }
    return lines;
}

std::string to_lower_full(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for_each_code_point(text, [&](const Utf8Step& step, std::size_t pos) {
        if (!step.valid) {
            out.append(text.substr(pos, step.length));
            return;
        }
        const char32_t cp = step.code_point;
        if (cp < 0x80) {
            out += static_cast<char>(cp >= 'A' && cp <= 'Z' ? cp + ('a' - 'A') : cp);
            return;
        }
        const auto full = std::find_if(std::begin(FULL_LOWER), std::end(FULL_LOWER),
                                       [cp](const FullLower& m) { return m.from == cp; });
        if (full != std::end(FULL_LOWER)) {
            for (std::uint8_t i = 0; i < full->count; ++i) append_utf8(out, full->to[i]);
            return;
        }
        const auto simple = std::lower_bound(std::begin(SIMPLE_LOWER), std::end(SIMPLE_LOWER), cp,
                                             [](const SimpleLower& m, char32_t c) { return m.from < c; });
        append_utf8(out, simple != std::end(SIMPLE_LOWER) && simple->from == cp ? simple->to : cp);
    });
    return out;
}

}  // namespace zelv

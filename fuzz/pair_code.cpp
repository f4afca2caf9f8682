// The pairing-code reader takes what the user typed or an invite link carried. It must
// accept exactly the texts that hold eight characters of the alphabet, in any case, among
// any '-' and spaces, and what it accepts must come back unchanged through its display form.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "proto/pair_code.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The rule, spelt out without the reader's early exits.
    std::string kept;
    bool in_alphabet = true;
    for (char c : text) {
        if (c == '-' || c == ' ') continue;
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        in_alphabet = in_alphabet && zelv::PAIR_ALPHABET.find(c) != std::string_view::npos;
        kept += c;
    }
    const auto code = zelv::parse_pair_code(text);
    if (code.has_value() != (in_alphabet && kept.size() == 8)) std::abort();
    if (!code) return 0;
    if (code->text() != kept) std::abort();
    const std::string shown = zelv::format_pair_code(*code);
    if (shown.size() != 9 || shown[4] != '-' || zelv::parse_pair_code(shown) != code) std::abort();
    return 0;
}

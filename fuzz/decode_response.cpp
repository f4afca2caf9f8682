// Any reply line: decoding never crashes, and whatever it accepts is JSON that the library
// accepts too (so no NUL, no byte-order mark, nothing after the value).
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "backend/decode_response.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto decoded = zelv::decode_response(text);
    if (decoded.ok()) {
        if (text.find('\0') != std::string_view::npos || text.starts_with("\xEF\xBB\xBF")) std::abort();
        if (!nlohmann::json::accept(text.begin(), text.end())) std::abort();
        if (const auto* ok = std::get_if<zelv::response::Ok>(&decoded.value()); ok && !ok->status) std::abort();
        if (const auto* up = std::get_if<zelv::response::Update>(&decoded.value()); up && !up->update) std::abort();
    }
    return 0;
}

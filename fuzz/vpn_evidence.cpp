// The readers of route tables and WARP client output, and the matching they feed, on any
// bytes: nothing may crash, and the fields they split never hold white space.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "backend/vpn_evidence.h"
#include "backend/vpn_match.h"
#include "core/unicode_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zelv;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)route_print_interfaces(text);
    (void)kernel_route_interfaces(text);
    (void)warp_connected(text);
    for (const auto line : text_lines(text)) {
        if (line.find('\n') != std::string_view::npos) std::abort();
        for (const auto field : split_white_space(line)) {
            if (field.empty() || trim_white_space(field) != field) std::abort();
            if (split_white_space(field).size() != 1) std::abort();
        }
    }
    const std::size_t half = size / 2;
    (void)is_tunnel_adapter(text.substr(0, half), text.substr(half));
    (void)vpn_product(text);
    return 0;
}

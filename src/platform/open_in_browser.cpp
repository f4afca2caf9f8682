#include "platform/open_in_browser.h"

namespace zelv::platform {

bool is_browser_address(std::string_view url) {
    constexpr std::string_view SCHEME = "https://";
    if (!url.starts_with(SCHEME) || url.size() == SCHEME.size() || url[SCHEME.size()] == '/') return false;
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return false;
    }
    return true;
}

}  // namespace zelv::platform

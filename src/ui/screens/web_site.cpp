#include "ui/screens/web_site.h"

namespace zelv {

namespace {

// Given by the build (CMake's ZELV_WEB_BASE), which checks that it is an https address.
constexpr std::string_view WEB_BASE = ZELV_WEB_BASE;

std::string page(std::string_view path) { return std::string(WEB_BASE).append(path); }

}  // namespace

std::string_view web_base() { return WEB_BASE; }

std::string terms_address() { return page("/terms"); }

std::string privacy_address() { return page("/privacy"); }

bool is_web_site_page(std::string_view url) {
    return url.size() > WEB_BASE.size() + 1 && url.substr(0, WEB_BASE.size()) == WEB_BASE && url[WEB_BASE.size()] == '/';
}

}  // namespace zelv

#pragma once
// The product's web site, a build setting (ZELV_WEB_BASE), and the pages the window links to.
#include <string>
#include <string_view>

namespace zelv {

// "https://zelvane.com" unless the build chose another; no trailing slash.
std::string_view web_base();

std::string terms_address();
// True for an address of a page under the web base (not the base's host with another path
// prefix, nor another host that begins like it).
bool is_web_site_page(std::string_view url);
std::string privacy_address();

}  // namespace zelv

#pragma once
// UTF-8 <-> UTF-16 for the wide Windows API. Invalid input is replaced, never thrown on.
#include <string>
#include <string_view>

namespace zelv::platform {

std::wstring to_wide(std::string_view utf8);
std::string from_wide(std::wstring_view utf16);

}  // namespace zelv::platform

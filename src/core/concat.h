#pragma once
// Joins texts by appending. Also keeps GCC 12 quiet: at -O3 it warns falsely (-Wrestrict)
// about "literal" + std::string.
#include <string>
#include <string_view>

namespace zelv {

template <class... Parts>
std::string concat(const Parts&... parts) {
    std::string out;
    out.reserve((std::string_view(parts).size() + ...));
    (out.append(std::string_view(parts)), ...);
    return out;
}

}  // namespace zelv

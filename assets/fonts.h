#pragma once
// The embedded Inter faces. The bytes are static: whoever uses them must not free them.
#include <cstddef>
#include <span>

namespace zelv::assets {

std::span<const unsigned char> inter_regular();
std::span<const unsigned char> inter_semibold();

}  // namespace zelv::assets

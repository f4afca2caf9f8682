/*
 * Pairs each externally linked font array with its size and returns a span over it, so a call
 * copies no bytes.
 */
#include "fonts.h"

namespace zelv::assets {

extern const unsigned char inter_Regular[];
extern const std::size_t inter_Regular_size;
extern const unsigned char inter_SemiBold[];
extern const std::size_t inter_SemiBold_size;

std::span<const unsigned char> inter_regular() { return {inter_Regular, inter_Regular_size}; }
std::span<const unsigned char> inter_semibold() { return {inter_SemiBold, inter_SemiBold_size}; }

}  // namespace zelv::assets

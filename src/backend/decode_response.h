#pragma once
// Turns one reply line of the service into a Response.
#include <string_view>

#include "backend/response.h"
#include "core/result.h"

namespace zelv {

// Reads exactly one JSON value, an object or an array, with nothing but space, tab, line feed
// and carriage return around it. The failure's message names the cause; no user sees it.
Result<Response> decode_response(std::string_view text);

}  // namespace zelv

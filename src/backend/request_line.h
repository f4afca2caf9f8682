#pragma once
// The request line of a command: compact JSON with a fixed member order, then one line feed.
// Written by hand: members must keep their order, and texts pass through byte for byte.
#include <string>
#include <string_view>

#include "backend/service_command.h"

namespace zelv {

// "status", "connect", "disconnect", "set_tier", "set_mode", "pair" or "update".
std::string_view command_word(const ServiceCommand& command);

std::string request_line(const ServiceCommand& command);

}  // namespace zelv

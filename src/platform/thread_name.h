#pragma once
// Names the calling thread for debuggers and crash reports; best effort.
#include <string>

namespace zelv::platform {

void set_current_thread_name(const std::string& name);

}  // namespace zelv::platform

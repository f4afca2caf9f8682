#include "platform/thread_name.h"

#include <pthread.h>

namespace zelv::platform {

void set_current_thread_name(const std::string& name) {
    // Linux keeps 15 bytes and the terminator.
    pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
}

}  // namespace zelv::platform

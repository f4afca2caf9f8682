#include <pthread.h>

#include "platform/thread.h"

namespace zelv::platform {

void set_current_thread_name(const std::string& name) {
    // The kernel keeps 15 bytes and refuses longer names outright.
    pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
}

std::string current_thread_name() {
    char buf[16] = {};
    if (pthread_getname_np(pthread_self(), buf, sizeof buf) != 0) return {};
    return buf;
}

}  // namespace zelv::platform

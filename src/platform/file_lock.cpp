/*
 * Moves lock ownership between FileLock objects, leaving -1 behind so that one lock never has two
 * owners.
 */
#include "platform/file_lock.h"

#include <utility>

namespace zelv::platform {

FileLock::FileLock(FileLock&& other) noexcept : native_(std::exchange(other.native_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    // Self-assignment would otherwise release the lock.
    if (this != &other) {
        close();
        native_ = std::exchange(other.native_, -1);
    }
    return *this;
}

FileLock::~FileLock() { close(); }

}  // namespace zelv::platform

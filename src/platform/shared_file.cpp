/*
 * Moves the open file and its lock together, so that one object at a time owns them.
 */
#include "platform/shared_file.h"

#include <utility>

namespace zelv::platform {

SharedFile::SharedFile(SharedFile&& other) noexcept
    : native_(std::exchange(other.native_, -1)),
      locked_(std::exchange(other.locked_, false)),
      file_(std::move(other.file_)) {}

SharedFile& SharedFile::operator=(SharedFile&& other) noexcept {
    // Without this test, a self-move would close the very file it is meant to keep.
    if (this != &other) {
        // The file held so far must go before its handle is overwritten.
        close();
        native_ = std::exchange(other.native_, -1);
        locked_ = std::exchange(other.locked_, false);
        file_ = std::move(other.file_);
    }
    return *this;
}

SharedFile::~SharedFile() { close(); }

}  // namespace zelv::platform

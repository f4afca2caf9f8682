/*
 * Appends to or reads a file through a SharedFile opened for that one call; a failed open is
 * returned as the error, before any reading or writing.
 */
#include "platform/files.h"

#include "platform/shared_file.h"

namespace zelv::platform {

Outcome append_to_file(const std::filesystem::path& file, std::string_view bytes) {
    auto opened = SharedFile::open_for_append(file);
    if (!opened) return std::move(opened).error();
    return opened->append(bytes);
}

Result<std::string> read_file(const std::filesystem::path& file) {
    auto opened = SharedFile::open_for_reading(file);
    if (!opened) return std::move(opened).error();
    return opened->read_rest();
}

}  // namespace zelv::platform

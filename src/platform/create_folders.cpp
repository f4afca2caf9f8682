/*
 * Creates a folder path, turning a file system failure into an Error that names the folder instead
 * of an exception.
 */
#include <system_error>

#include "platform/files.h"
#include "platform/path_text.h"

namespace zelv::platform {

Outcome create_folders(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return Error::message(ec.message()).with_context("creating " + path_text(folder));
    return ok_outcome();
}

}  // namespace zelv::platform

#pragma once
// A file of the data folder held open across several steps, with a lock that only other
// lockers of the same file respect: the inbox's writers and its reader take turns through
// it. Opened sharing read, write and delete like every file there; never inherited.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/result.h"

namespace zelv::platform {

class SharedFile {
public:
    // For appending; created when missing.
    static Result<SharedFile> open_for_append(const std::filesystem::path& file);
    // For reading; an error when the file does not exist.
    static Result<SharedFile> open_for_reading(const std::filesystem::path& file);

    SharedFile(SharedFile&& other) noexcept;
    SharedFile& operator=(SharedFile&& other) noexcept;
    SharedFile(const SharedFile&) = delete;
    SharedFile& operator=(const SharedFile&) = delete;
    ~SharedFile();  // releases the lock and closes

    // Takes the exclusive lock without waiting; false while another handle holds it. The
    // lock covers no byte of the content, so openers that never lock still read and write.
    bool try_lock();
    // Whether the path still names this very file: false once the file was renamed away or
    // the name went to another file. The path must lie on the file's volume (file numbers
    // are told apart within one volume only).
    bool is_named_by(const std::filesystem::path& file) const;
    // One write at the end of the file.
    Outcome append(std::string_view bytes);
    // From the current position (the start, for a fresh handle) to the end.
    Result<std::string> read_rest();

private:
    SharedFile(std::intptr_t native, std::filesystem::path file) : native_(native), file_(std::move(file)) {}
    void close();

    std::intptr_t native_;  // HANDLE or file descriptor; -1 when moved from
    bool locked_ = false;
    std::filesystem::path file_;  // as opened, for the errors' context
};

}  // namespace zelv::platform

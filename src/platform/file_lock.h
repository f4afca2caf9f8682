#pragma once
// Lock files: an exclusive lock on a whole file, held by an open handle for as long as it
// stays open or its process lives. Never inherited by child processes.
#include <cstdint>
#include <filesystem>
#include <optional>

namespace zelv::platform {

class FileLock {
public:
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();  // releases the lock

private:
    friend std::optional<FileLock> try_lock_file(const std::filesystem::path& file);
    explicit FileLock(std::intptr_t native) : native_(native) {}
    void close();
    std::intptr_t native_;  // HANDLE or file descriptor; -1 when moved from
};

// Opens the file for writing (created when missing, never truncated) and locks all of it
// without waiting. None when the file cannot be opened or another handle holds the lock.
std::optional<FileLock> try_lock_file(const std::filesystem::path& file);

}  // namespace zelv::platform

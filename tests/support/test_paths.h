#pragma once
// Folders for tests: a fresh temporary folder per test, and the build folder's
// test-output/ where tests leave pictures for people to look at.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace zelv::testing {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Created on first use.
std::filesystem::path test_output_dir();

// Writes straight (not premultiplied) RGBA pixels as a PNG; false on failure.
bool write_png(const std::filesystem::path& file, int width, int height, std::span<const std::uint8_t> rgba);

}  // namespace zelv::testing

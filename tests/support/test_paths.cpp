/*
 * Gives tests their folders and writes their pictures. A TempDir owns the folder that its
 * constructor made and deletes it with all its contents, ignoring errors. The output folder comes
 * from the environment variable when that is set and not empty, else from the build.
 */
#include "support/test_paths.h"

#include <chrono>
#include <random>
#include <system_error>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_WINDOWS_UTF8
#include <stb_image_write.h>

namespace zelv::testing {

namespace {

// Under Wine a Unix path from the build has to be reached through the Z: drive.
std::filesystem::path native(std::string p) {
#ifdef _WIN32
    // "/build/out" becomes "Z:/build/out"; a path that starts with a drive letter stays as it is.
    if (!p.empty() && p[0] == '/') p = "Z:" + p;
#endif
    return std::filesystem::path(p);
}

}  // namespace

TempDir::TempDir() {
    std::random_device rd;
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int attempt = 0;; ++attempt) {
        auto candidate = std::filesystem::temp_directory_path() /
                         ("zelv-test-" + std::to_string(rd()) + "-" + std::to_string(stamp + attempt));
        std::error_code ec;
        // This is false for a folder that already exists, so a name is taken only when this call
        // created it; otherwise the next round draws a new one.
        if (std::filesystem::create_directory(candidate, ec)) {
            path_ = candidate;
            return;
        }
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path test_output_dir() {
    const char* env = std::getenv("ZELV_TEST_OUTPUT_DIR");
    auto dir = native(env && *env ? env : ZELV_TEST_OUTPUT_DIR);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

bool write_png(const std::filesystem::path& file, int width, int height, std::span<const std::uint8_t> rgba) {
    // Four bytes per pixel: a 2 × 3 picture needs at least 24.
    if (rgba.size() < static_cast<std::size_t>(width) * height * 4) return false;
    const std::u8string u8 = file.u8string();
    const std::string name(u8.begin(), u8.end());
    return stbi_write_png(name.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace zelv::testing

#pragma once
// Pictures of harness frames in the build folder's test-output/ui/, for people to look at.
// CI compares them between the Linux and the Windows build: they must match pixel for pixel.
#include <string>
#include <string_view>

#include "support/test_paths.h"
#include "support/ui/harness.h"

namespace zelv::testing {

inline bool save_picture(const UiHarness& h, std::string_view name) {
    const auto dir = test_output_dir() / "ui";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const Image image = h.snapshot();
    return write_png(dir / (std::string(name) + ".png"), image.width, image.height, image.rgba);
}

}  // namespace zelv::testing

// Reading back screenshots in tests.
#pragma once

#include <filesystem>
#include <optional>

namespace rot::test {

struct PngSummary {
    int width = 0, height = 0;
    size_t distinctColours = 0;  // sampled on a 3-pixel grid
};

// Decodes a PNG; nullopt when it can't be read.
std::optional<PngSummary> summarizePng(const std::filesystem::path& file);

}  // namespace rot::test

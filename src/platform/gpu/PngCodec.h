#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace platform::gpu {

/// Straight ARGB pixels decoded from or encoded to PNG (textures, screenshots,
/// the art tool).
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
};

Result<PixelImage> decodePng(const std::string& bytes);
Result<std::string> encodePng(const PixelImage& image);

}  // namespace platform::gpu

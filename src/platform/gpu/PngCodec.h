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

/// How encodePng writes the rows. `Unfiltered` (no row filters, zlib's
/// strongest level, one data chunk) suits flat-colour art: measured on the
/// placeholder atlases it inflates in under half the time of `Adaptive`, and
/// the package reader inflates a single chunk where it lies in the file.
enum class PngRows { Adaptive, Unfiltered };

Result<PixelImage> decodePng(const std::string& bytes);
Result<std::string> encodePng(const PixelImage& image, PngRows rows = PngRows::Adaptive);

}  // namespace platform::gpu

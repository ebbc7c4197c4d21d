#pragma once
// Parts of the image codec (ImageCodec.cpp) used outside it: the package's
// own PNG reader, the colour swap it shares with libpng's path (both reached
// by tests directly) and the kept inflater, which art packages share.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/PixelStore.h"

struct libdeflate_decompressor;

namespace platform {

class BitmapData;

namespace codec {

/// R, G, B, A bytes to 0xAARRGGBB words. `from` may be `to` itself or lie
/// above it in the same buffer (a row moved down): bytes are read before
/// the words over them are written. Uses the processor's byte shuffle
/// (AVX2 or SSSE3, chosen at run time) where it has one, else
/// `swapRedBluePlain`.
void swapRedBlue(const unsigned char* from, uint32_t* to, size_t n);
/// The same with baseline x86-64 (SSE2) vectors or plain words.
void swapRedBluePlain(const unsigned char* from, uint32_t* to, size_t n);

/// This thread's libdeflate inflater, made on first use and kept: it holds
/// no state from one stream to the next, and making one (~11 KB, zeroed) for
/// each of start-up's ~30 streams cost more than some of them. Null when it
/// cannot be made.
libdeflate_decompressor* threadInflater();

/// Where the pixels of our own package's 8-bit RGBA art lie (not interlaced,
/// no palette or transparency chunk): its size and its zlib stream.
struct PackageRgba {
    uint32_t width = 0, height = 0;
    /// The stream where it lies in the file (one data chunk, what the art
    /// tool writes), or gathered into `joined` when split over several.
    const unsigned char* stream = nullptr;
    size_t streamSize = 0;
    std::vector<unsigned char> joined;
    /// Every chunk's checksum was read and matched (only when asked for).
    bool checksumsMatch = false;
    const unsigned char* streamData() const { return joined.empty() ? stream : joined.data(); }
};
/// Reads the chunks of such an image without inflating it; nothing for any
/// other image or one whose chunks do not add up. `checkSums` also checks
/// every chunk's checksum (`checksumsMatch`). `stream` points into `bytes`.
std::optional<PackageRgba> findPackageRgba(const unsigned char* bytes, size_t size, uint32_t maxSide, bool checkSums);
/// Its pixels as 0xAARRGGBB words; nothing when the stream or a row is damaged.
std::optional<PixelStore> inflatePackageRgba(const PackageRgba& image);

/// Decodes our own package's 8-bit RGBA art (both steps above) with
/// libdeflate; null for anything else or a damaged image, which then goes
/// through libpng. Little-endian machines only.
std::shared_ptr<BitmapData> decodePackageRgba(const unsigned char* bytes, size_t size, uint32_t maxSide);

}  // namespace codec
}  // namespace platform

#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/codec/Bytes.h"
#include "platform/core/Result.h"

namespace platform {
class BitmapData;
}

namespace engine {

/// The QSCI image container: a JPEG colour image and a zlib-compressed
/// alpha plane (groups of four pixels, 16-entry palette).
///
///   0   12  head (ignored)
///   12  4   J: length of the JPEG part (u32 LE; 0 = the rest of the file)
///   16  4   A: length of the compressed alpha part (u32 LE; 0 = the rest)
///   20  J   JPEG bytes, then A bytes of one zlib stream
///
/// Every length is checked against the bytes that are there and against
/// the caps below; a bad file is a failed result with a message, never a
/// read past the end.
class QSCI {
public:
    static constexpr size_t HEAD_SIZE = 20;
    /// Largest file taken.
    static constexpr size_t MAX_FILE_BYTES = 64u * 1024 * 1024;
    /// Largest inflated alpha plane taken (an 8191 x 8191 image needs less).
    static constexpr size_t MAX_ALPHA_BYTES = 48u * 1024 * 1024;

    /// Reads the container.
    static platform::Result<QSCI> parse(const platform::Bytes& file);

    const platform::Bytes& getJpegData() const { return m_jpeg; }
    /// Inflates the alpha part once; later calls return the first outcome.
    platform::Status decompressAlpha();
    bool alphaInflated() const { return m_inflated; }
    const platform::Bytes& alphaData() const { return m_alpha; }

    /// A new transparent image of `colour`'s size: its colours with the
    /// alphas decoded from the plane. Inflates when needed.
    platform::Result<std::shared_ptr<platform::BitmapData>> decodeAlpha(const platform::BitmapData& colour);

    bool m_useFastQsci = true;

private:
    QSCI() = default;
    platform::Bytes m_jpeg;
    platform::Bytes m_alpha;
    bool m_inflated = false;
    std::string m_inflateError;
};

}  // namespace engine

#pragma once
#include <cstdint>
#include <memory>

#include "platform/codec/Bytes.h"
#include "platform/core/Result.h"

namespace platform {
class BitmapData;
}

namespace engine {

/// The alpha-plane decoder proper: one pass over the flag stream, one over
/// the index stream, writing only the alpha byte of each pixel.
class FastQsciLib {
public:
    /// `argb`: width*height pixels (0xAARRGGBB), rewritten in place.
    /// `plane`: the inflated plane from its start. Fails, without reading
    /// past any stream, when a stream is shorter than the image needs.
    static platform::Status decodeAlpha(uint32_t* argb, const platform::Bytes& plane, int width, int height);
};

/// The entry the container uses.
class FastQsci {
public:
    static void init() {}
    /// A new transparent image made from `colour` with the decoded alphas.
    static platform::Result<std::shared_ptr<platform::BitmapData>> decodeAlpha(const platform::BitmapData& colour,
                                                                               const platform::Bytes& plane);
};

}  // namespace engine

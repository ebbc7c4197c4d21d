#pragma once
#include <cstdint>
#include <memory>

namespace platform {
class BitmapData;
}

namespace qrx {

/// The alpha merge of a split atlas: the colour of the first image with the
/// opacity carried by the second (its red channel; the alpha half is grey).
/// Pixels are straight ARGB, as BitmapData and gpu::Texture keep them.
struct AlphaMergeKernel {
    /// Writes w x h pixels into `out`. Where the alpha image is smaller than
    /// the colour image the result stays fully transparent black.
    static void run(const uint32_t* rgb, int w, int h, const uint32_t* alpha, int alphaW, int alphaH, uint32_t* out);
    /// A new transparent image of the colour half's size holding the merge.
    static std::shared_ptr<platform::BitmapData> merge(const platform::BitmapData& rgb,
                                                       const platform::BitmapData& alpha);
};

}  // namespace qrx

/*
 * Joins two images pixel by pixel into one ARGB image, taking the colour bits from the first and
 * the opacity from the second; the merge step allocates the result and the row loop fills it
 * through raw pointers.
 */
#include "Game/Utils/AlphaMergeKernel.h"

#include <algorithm>

#include "platform/display/BitmapData.h"

namespace qrx {

void AlphaMergeKernel::run(const uint32_t* rgb, int w, int h, const uint32_t* alpha, int alphaW, int alphaH,
                           uint32_t* out) {
    const int cw = std::min(w, alphaW), ch = std::min(h, alphaH);
    for (int y = 0; y < h; ++y) {
        uint32_t* o = out + static_cast<size_t>(y) * w;
        if (y >= ch) {
            std::fill(o, o + w, 0u);
            continue;
        }
        const uint32_t* c = rgb + static_cast<size_t>(y) * w;
        const uint32_t* a = alpha + static_cast<size_t>(y) * alphaW;
        // With a = 0xFF804020 and c = 0xFF112233 the result is 0x80112233: red 0x80 moves to the
        // top byte and the colour's own alpha is dropped.
        for (int x = 0; x < cw; ++x) o[x] = ((a[x] >> 16 & 0xFFu) << 24) | (c[x] & 0x00FFFFFFu);
        std::fill(o + cw, o + w, 0u);
    }
}

std::shared_ptr<platform::BitmapData> AlphaMergeKernel::merge(const platform::BitmapData& rgb,
                                                              const platform::BitmapData& alpha) {
    auto out = std::make_shared<platform::BitmapData>(rgb.width(), rgb.height(), true, 0x00000000);
    if (rgb.width() > 0 && rgb.height() > 0)
        run(rgb.data(), rgb.width(), rgb.height(), alpha.data(), alpha.width(), alpha.height(), out->data());
    out->markChanged();
    return out;
}

}  // namespace qrx

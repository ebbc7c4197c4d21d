#include <cstddef>
#include <cstdint>
#include <vector>

#include "Engine/Classes/FastQsci.h"
#include "Engine/Classes/QSCI.h"
#include "platform/display/BitmapData.h"

// Feeds the container reader and the alpha decoder. Bytes 0 and 1 of the
// (ignored) head choose the colour image's size, so the decoder meets every
// mismatch between stated stream lengths and the pixels it must cover.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const platform::Bytes file(data, data + size);
    const int w = size > 0 ? data[0] % 40 : 1, h = size > 1 ? data[1] % 40 : 1;
    platform::BitmapData colour(w, h, true, 0xFF808080);

    // The raw input as an already inflated plane.
    std::vector<uint32_t> px(colour.data(), colour.data() + size_t(w) * size_t(h));
    (void)engine::FastQsciLib::decodeAlpha(px.data(), file, w, h);

    auto q = engine::QSCI::parse(file);
    if (q.ok()) (void)q->decodeAlpha(colour);
    return 0;
}

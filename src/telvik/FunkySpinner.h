#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Connection.h"
#include "platform/display/Sprite.h"
#include "telvik/ColorPoly.h"
#include "telvik/Samplers.h"

namespace telvik {

/// A spiral graph of the newest frame times: 150 slices of 33 1/3 ms on a
/// golden spiral of 2.5 turns, the newest frame black from the top, each
/// older one in the next colour for as many slices as it lasted.
class FunkySpinner : public platform::Sprite, public Sampler {
public:
    static constexpr double PHI = 1.6180339887498949;
    static constexpr double silverSpiralC = 1 / (PHI * PHI);
    static constexpr double millisPerCycle = 2000;
    static constexpr int slicesPerCycle = 60;
    static constexpr int totalNumSlices = 150;
    static constexpr std::array<uint32_t, 17> colors = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0x7F7F7F, 0xFF7F7F,
                                                        0x7FFF7F, 0x7F7FFF, 0xBFBFBF, 0xFFBFBF, 0xBFFFBF, 0xBFBFFF,
                                                        0xDFDFDF, 0xFFDFDF, 0xDFFFDF, 0xDFDFFF, 0xFFFFFF};
    /// Index of the colour of slices beyond the held frames (white).
    static constexpr int BLANK = 16;

    /// Made with std::make_shared; centre and outer radius in the parent's space.
    FunkySpinner(double x, double y, double r);
    /// Keeps the newest 15 samples (ms).
    void sample(double ms) override;
    /// Recolours every slice from the held samples (each frame on the stage).
    void colorSlices();
    /// The colour index slice `i` takes for the held samples.
    int colorIndexOf(int slice) const;
    int numSamples() const { return samplesMillis.length(); }
    const ColorPoly& slice(int i) const { return *slices[static_cast<size_t>(i)]; }

private:
    CircularBuffer<double> samplesMillis{static_cast<int>(colors.size()) - 1};
    std::vector<std::shared_ptr<ColorPoly>> slices;
    platform::ConnectionBag m_conns;
    platform::ScopedConnection m_frame;
};

}  // namespace telvik

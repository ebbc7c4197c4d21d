/*
 * Turns a stream of frame times into coloured slices of a spiral. The constructor fixes the
 * geometry once; after that sample() only stores times, and colorSlices() repaints from them on
 * each frame event while on the stage.
 */
#include "telvik/FunkySpinner.h"

#include <cmath>
#include <numbers>

#include "platform/events/Event.h"

namespace telvik {

FunkySpinner::FunkySpinner(double x, double y, double r) {
    slices.reserve(totalNumSlices);
    const double c = silverSpiralC;
    for (int i = 0; i < totalNumSlices; ++i) {
        auto poly = std::make_shared<ColorPoly>();
        addChild(poly);
        // Subtracting a quarter turn puts slice 0 at the top, since angle 0 points right.
        const double a0 = 2 * std::numbers::pi * i / slicesPerCycle - std::numbers::pi / 2;
        const double a1 = 2 * std::numbers::pi * (i + 1) / slicesPerCycle - std::numbers::pi / 2;
        // The radius shrinks by the factor c per turn, and a slice's inner edge is its outer edge
        // times c. Slice 60 therefore starts at r * c, exactly where slice 0 ends inwards, and the
        // turns meet without a gap.
        const double r0 = r * std::pow(c, static_cast<double>(i) / slicesPerCycle);
        const double r1 = r * std::pow(c, static_cast<double>(i + 1) / slicesPerCycle);
        poly->addPt(x + r0 * std::cos(a0), y + r0 * std::sin(a0));
        poly->addPt(x + r1 * std::cos(a1), y + r1 * std::sin(a1));
        poly->addPt(x + r1 * c * std::cos(a1), y + r1 * c * std::sin(a1));
        poly->addPt(x + r0 * c * std::cos(a0), y + r0 * c * std::sin(a0));
        poly->addPt(x + r0 * std::cos(a0), y + r0 * std::sin(a0));
        slices.push_back(std::move(poly));
    }
    // Colours follow the frames only while the spinner is on the stage.
    m_conns += addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event&) {
        m_frame = addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { colorSlices(); });
    });
    m_conns +=
        addEventListener(platform::Event::REMOVED_FROM_STAGE, [this](platform::Event&) { m_frame.disconnect(); });
}

void FunkySpinner::sample(double ms) {
    // The ring has one slot per colour but white: at most 15 held.
    while (samplesMillis.length() >= samplesMillis.capacity() - 1) samplesMillis.pop();
    samplesMillis.push(ms);
}

// Adds up times from the newest back until they cover the slice's start. With 40 then 20 sampled,
// slice 1 (33.3 ms) exceeds 20 but not 60 and gets index 1; slice 2 (66.7 ms) gets BLANK.
int FunkySpinner::colorIndexOf(int slice) const {
    const double start = slice * millisPerCycle / slicesPerCycle;
    const int n = samplesMillis.length();
    double total = 0;
    for (int k = 0; k < n; ++k) {
        total += samplesMillis.elementAt(n - 1 - k);
        if (start <= total) return k;
    }
    return BLANK;
}

void FunkySpinner::colorSlices() {
    // One pass from the newest sample outwards: the slices' start times rise.
    const int n = samplesMillis.length();
    int k = 0;
    double total = n ? samplesMillis.elementAt(n - 1) : 0;
    for (int i = 0; i < totalNumSlices; ++i) {
        const double start = i * millisPerCycle / slicesPerCycle;
        // One short sample may not reach the next start, so several can be skipped here. Once k
        // equals n it stays there, and the remaining slices turn blank.
        while (k < n && start > total) {
            ++k;
            if (k < n) total += samplesMillis.elementAt(n - 1 - k);
        }
        slices[static_cast<size_t>(i)]->changeColor(colors[static_cast<size_t>(k < n ? k : BLANK)]);
    }
}

}  // namespace telvik

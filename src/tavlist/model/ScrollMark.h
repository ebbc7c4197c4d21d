#pragma once
#include <cstdint>
#include <memory>

namespace tavlist {

/// One pointer sample of a scroll gesture: stage pixels and the runtime's ms.
struct ScrollMark {
    double x = 0, y = 0, time = 0;

    /// A new key of the process-wide store of spare marks (0, 1, 2, ...).
    static uint32_t generateKey();
    /// A spare mark of `key` (a new one when none is spare), filled in.
    static std::shared_ptr<ScrollMark> getScrollMark(uint32_t key, double x, double y, double time);
    /// Zeroes the mark and keeps it as a spare of `key`.
    static void returnScrollMark(uint32_t key, std::shared_ptr<ScrollMark> mark);
    /// Forgets the spares of `key`.
    static void flush(uint32_t key);
    /// Spares held for `key`.
    static size_t spareCount(uint32_t key);
};

}  // namespace tavlist

#pragma once
// Where the art tools place sprites on an atlas sheet. Every start-up
// inflates every pixel of the sheet, so the sheet is kept small: each sprite
// goes to the lowest free spot of a skyline (then the leftmost), over a range
// of sheet widths, and the sheet of least area wins. Header only, so tests
// can check the layouts the tools write.
#include <algorithm>
#include <cstddef>
#include <numeric>
#include <vector>

namespace arttool {

struct SpriteSize {
    int width = 0, height = 0;
};
struct Placement {
    int x = 0, y = 0;
};
/// A sheet and each sprite's top-left corner on it, in the sprites' order.
/// Sprites keep one pixel of clear space from each other and from the
/// sheet's edges, and the sheet ends one pixel past its last sprite.
struct SheetLayout {
    int width = 0, height = 0;
    std::vector<Placement> at;
    long long area() const { return static_cast<long long>(width) * height; }
};

/// Packs onto a sheet `sheetWidth` wide (at least the widest sprite plus 2).
inline SheetLayout packSkyline(const std::vector<SpriteSize>& sizes, int sheetWidth) {
    // Each sprite takes a cell one pixel wider and taller than itself, cells
    // laid from (1, 1): the extra pixel is the space to its right and below.
    struct Segment {
        int x, width, y;  // the free space above y, from x for width
    };
    const int cellsWidth = sheetWidth - 1;
    std::vector<Segment> sky{{0, cellsWidth, 0}};
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (sizes[a].height != sizes[b].height) return sizes[a].height > sizes[b].height;
        return sizes[a].width > sizes[b].width;
    });
    SheetLayout out;
    out.width = 1;
    out.height = 1;
    out.at.resize(sizes.size());
    for (size_t idx : order) {
        const int w = sizes[idx].width + 1, h = sizes[idx].height + 1;
        size_t best = sky.size();
        int bestY = 0;
        for (size_t i = 0; i < sky.size() && sky[i].x + w <= cellsWidth; ++i) {
            int y = 0;
            for (size_t j = i; j < sky.size() && sky[j].x < sky[i].x + w; ++j) y = std::max(y, sky[j].y);
            if (best == sky.size() || y < bestY) best = i, bestY = y;
        }
        if (best == sky.size()) return {};  // wider than the sheet
        const int x = sky[best].x, right = x + w;
        out.at[idx] = {x + 1, bestY + 1};
        out.width = std::max(out.width, right + 1);
        out.height = std::max(out.height, bestY + h + 1);
        // The cell's top edge replaces the skyline under it.
        std::vector<Segment> next;
        for (const Segment& s : sky) {
            if (s.x + s.width <= x || s.x >= right) {
                next.push_back(s);
                continue;
            }
            if (s.x < x) next.push_back({s.x, x - s.x, s.y});
            if (s.x + s.width > right) next.push_back({right, s.x + s.width - right, s.y});
        }
        next.push_back({x, w, bestY + h});
        std::sort(next.begin(), next.end(), [](const Segment& a, const Segment& b) { return a.x < b.x; });
        sky.clear();
        for (const Segment& s : next) {
            if (!sky.empty() && sky.back().y == s.y && sky.back().x + sky.back().width == s.x)
                sky.back().width += s.width;
            else
                sky.push_back(s);
        }
    }
    return out;
}

/// The least-area sheet over the widths from the widest sprite up to
/// `maxSide`, with neither side over `maxSide` (the smaller width on a tie).
inline SheetLayout packSprites(const std::vector<SpriteSize>& sizes, int maxSide = 2048) {
    int widest = 1;
    for (const SpriteSize& s : sizes) widest = std::max(widest, s.width + 2);
    SheetLayout best;
    for (int w = widest; w <= std::max(widest, maxSide); ++w) {
        SheetLayout l = packSkyline(sizes, w);
        if (l.at.size() != sizes.size() || l.height > maxSide) continue;
        if (best.at.empty() || l.area() < best.area()) best = std::move(l);
    }
    if (best.at.empty() && !sizes.empty()) best = packSkyline(sizes, widest);  // taller than maxSide: still packed
    return best;
}

}  // namespace arttool

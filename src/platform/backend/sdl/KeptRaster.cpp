#include "platform/backend/sdl/KeptRaster.h"

#include <algorithm>

#include "platform/display/DisplayObject.h"

namespace platform {

namespace {

using Visit = RenderTarget::Visit;

bool sameColor(const ColorTransform& a, const ColorTransform& b) {
    return a.redMultiplier == b.redMultiplier && a.greenMultiplier == b.greenMultiplier &&
           a.blueMultiplier == b.blueMultiplier && a.alphaMultiplier == b.alphaMultiplier &&
           a.redOffset == b.redOffset && a.greenOffset == b.greenOffset && a.blueOffset == b.blueOffset &&
           a.alphaOffset == b.alphaOffset;
}

/// Whether the object draws the same pixels as in the last raster (its
/// place in the drawing order aside).
bool drawsTheSame(const Visit& a, const Visit& b) {
    return a.stamp == b.stamp && a.matrix == b.matrix && a.clip == b.clip && a.layering == b.layering &&
           sameColor(a.color, b.color);
}

bool sameRole(const Visit& a, const Visit& b) { return a.serial == b.serial && a.maskOwner == b.maskOwner; }

}  // namespace

void mergeRects(std::vector<PixelRect>& rects, int width, int height, size_t maxRects, int maxSharePercent) {
    // Rectangles that cost no more drawn as one are one: the first such pair
    // in order merges, again and again. A merge leaves the pairs met before it
    // as they were, but those with the grown rectangle, so only those are
    // looked at again.
    auto cheap = [](const PixelRect& a, const PixelRect& b) { return a.unionWith(b).area() <= a.area() + b.area(); };
    auto into = [&rects](size_t keep, size_t gone) {
        rects[keep] = rects[keep].unionWith(rects[gone]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(gone));
    };
    for (size_t i = 0; i < rects.size();) {
        size_t j = i + 1;
        while (j < rects.size() && !cheap(rects[i], rects[j])) ++j;
        if (j == rects.size()) {
            ++i;
            continue;
        }
        into(i, j);
        for (size_t k = 0; k < i;) {
            if (!cheap(rects[k], rects[i])) {
                ++k;
                continue;
            }
            into(k, i);
            i = k;
            k = 0;
        }
    }
    // Then the pair that grows least, while there are too many.
    while (rects.size() > maxRects) {
        size_t bi = 0, bj = 1;
        int64_t best = -1;
        for (size_t i = 0; i < rects.size(); ++i) {
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const int64_t growth = rects[i].unionWith(rects[j]).area() - rects[i].area() - rects[j].area();
                if (best < 0 || growth < best) best = growth, bi = i, bj = j;
            }
        }
        rects[bi] = rects[bi].unionWith(rects[bj]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
    }
    int64_t area = 0;
    for (const auto& r : rects) area += r.area();
    const PixelRect all{0, 0, width, height};
    if (area * 100 > all.area() * maxSharePercent) rects.assign(1, all);
}

KeptRaster::KeptRaster(int width, int height) : m_buffer(width, height, true, 0) {}

const Visit* KeptRaster::previous(const Visit& v, size_t& cursor, size_t& index) {
    // Most frames meet the objects in the last raster's order.
    if (cursor < m_last.size() && sameRole(m_last[cursor], v)) {
        index = cursor++;
        return &m_last[index];
    }
    if (m_byRole.empty() && !m_last.empty()) {
        m_byRole.reserve(m_last.size());
        for (size_t i = 0; i < m_last.size(); ++i) m_byRole.emplace(Role{m_last[i].serial, m_last[i].maskOwner}, i);
    }
    auto it = m_byRole.find(Role{v.serial, v.maskOwner});
    if (it == m_byRole.end()) return nullptr;
    index = it->second;
    cursor = index + 1;
    return &m_last[index];
}

void KeptRaster::addDirty(const PixelRect& r) {
    const PixelRect in = r.intersection({0, 0, m_buffer.width(), m_buffer.height()});
    if (!in.empty()) m_dirty.push_back(in);
}

void KeptRaster::mergeDirty() {
    mergeRects(m_dirty, m_buffer.width(), m_buffer.height(), MAX_RECTS, MAX_SHARE_PERCENT);
}

void KeptRaster::findOccupied() {
    // Per band of rows, the columns any object touches; bands alike join.
    constexpr int kBand = 32;
    const int bands = (m_buffer.height() + kBand - 1) / kBand;
    std::vector<PixelRect> band(static_cast<size_t>(bands));
    for (const Visit& v : m_last) {
        if (v.extent.empty()) continue;
        for (int b = v.extent.y0 / kBand; b <= (v.extent.y1 - 1) / kBand && b < bands; ++b) {
            const PixelRect rows{v.extent.x0, std::max(v.extent.y0, b * kBand), v.extent.x1,
                                 std::min(v.extent.y1, (b + 1) * kBand)};
            band[static_cast<size_t>(b)] = band[static_cast<size_t>(b)].unionWith(rows);
        }
    }
    m_occupied.clear();
    for (const PixelRect& r : band) {
        if (r.empty()) continue;
        PixelRect* last = m_occupied.empty() ? nullptr : &m_occupied.back();
        if (last && last->x0 == r.x0 && last->x1 == r.x1 && last->y1 == r.y0)
            last->y1 = r.y1;
        else
            m_occupied.push_back(r);
    }
}

const std::vector<PixelRect>& KeptRaster::update(const DisplayObject& root) {
    m_dirty.clear();
    m_byRole.clear();
    RenderTarget probe(m_buffer, nullptr, false);
    std::vector<Visit> next = probe.surveyTree(root, Matrix(), ColorTransform());
    const bool whole = !m_valid || m_epoch != DisplayObject::contentEpoch();

    std::vector<char> kept(m_last.size(), 0);
    size_t cursor = 0;
    size_t latest = 0;  // the last raster's place of the latest object met, plus one
    for (Visit& v : next) {
        size_t index = 0;
        const Visit* old = whole ? nullptr : previous(v, cursor, index);
        if (old && kept[index]) old = nullptr;  // met twice: the second is new
        const bool same = old && drawsTheSame(*old, v);
        v.extent = same ? old->extent : probe.measureContent(v);
        if (!old) {
            addDirty(v.extent);
            continue;
        }
        kept[index] = 1;
        // An object now drawn after one it was drawn before changed places
        // with it: drawn again, the two overlap in the new order.
        const bool reordered = index + 1 < latest;
        latest = std::max(latest, index + 1);
        if (!same || reordered) {
            addDirty(old->extent);
            addDirty(v.extent);
        }
    }
    for (size_t i = 0; i < m_last.size(); ++i)
        if (!kept[i]) addDirty(m_last[i].extent);

    // What each subtree touches, for the draw to pass over what misses.
    for (size_t i = next.size(); i-- > 0;) {
        PixelRect sub = next[i].extent;
        for (size_t j = i + 1; j < i + next[i].span && j < next.size(); j += next[j].span)
            sub = sub.unionWith(next[j].subtreeExtent);
        next[i].subtreeExtent = sub;
    }

    if (whole) m_dirty.assign(1, PixelRect{0, 0, m_buffer.width(), m_buffer.height()});
    mergeDirty();
    for (const PixelRect& r : m_dirty) {
        m_buffer.fillRect(Rectangle(r.x0, r.y0, r.width(), r.height()), 0);
        RenderTarget target(m_buffer, nullptr, false);
        target.setWriteWindow(r);
        target.drawTreeByPlan(root, Matrix(), ColorTransform(), next);
    }
    if (!m_dirty.empty()) m_buffer.markChanged();
    for (Visit& v : next) v.node = nullptr;  // not to be read once the tree moves on
    m_last = std::move(next);
    m_valid = true;
    m_epoch = DisplayObject::contentEpoch();
    if (!m_dirty.empty()) findOccupied();
    return m_dirty;
}

}  // namespace platform

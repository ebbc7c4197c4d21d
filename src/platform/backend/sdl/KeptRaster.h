#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/PixelRect.h"
#include "platform/display/RenderTarget.h"

namespace platform {

class DisplayObject;

/// Merges rectangles inside a width x height buffer: those that cost no more
/// drawn as one become one, then the pair that grows least while there are
/// more than `maxRects`; past `maxSharePercent` of the buffer, the whole buffer.
void mergeRects(std::vector<PixelRect>& rects, int width, int height, size_t maxRects, int maxSharePercent);

/// A raster of a display tree kept between frames and brought up to date by
/// drawing again only where something drawn changed.
///
/// Each update surveys the tree as the renderer walks it and compares every
/// object drawn with the last raster's: where it is drawn (the device matrix,
/// colour, clip, layers), what it draws (its content stamp) and its place in
/// the drawing order. The pixels an object touched before and touches now
/// (measured by the renderer itself) are drawn again, cleared first, clipped
/// to those rectangles, which leaves the buffer equal to a full raster.
class KeptRaster {
public:
    KeptRaster(int width, int height);

    /// Brings the buffer up to a full raster of `root` and returns the
    /// rectangles drawn again (empty: nothing drawn changed).
    const std::vector<PixelRect>& update(const DisplayObject& root);
    /// The next update draws everything.
    void invalidate() { m_valid = false; }

    /// The pixels (transparent where nothing is drawn), as a full raster.
    const BitmapData& pixels() const { return m_buffer; }
    /// Rectangles that hold every pixel drawn: outside them the buffer is
    /// transparent, so showing these shows all of it.
    const std::vector<PixelRect>& occupied() const { return m_occupied; }
    int width() const { return m_buffer.width(); }
    int height() const { return m_buffer.height(); }

    /// Beyond this many separate rectangles, or this share of the buffer
    /// (percent), the whole buffer is drawn again: past it, walking the tree
    /// once more per rectangle costs more than the pixels saved.
    static constexpr size_t MAX_RECTS = 8;
    static constexpr int MAX_SHARE_PERCENT = 60;

private:
    /// Finds the last raster's visit of the same object in the same role.
    const RenderTarget::Visit* previous(const RenderTarget::Visit& v, size_t& cursor, size_t& index);
    void addDirty(const PixelRect& r);
    void mergeDirty();
    void findOccupied();

    /// An object in the tree or as the mask of another.
    struct Role {
        uint64_t serial, maskOwner;
        bool operator==(const Role&) const = default;
    };
    struct RoleHash {
        size_t operator()(const Role& r) const { return std::hash<uint64_t>()(r.serial * 31 + r.maskOwner); }
    };

    BitmapData m_buffer;
    /// The last raster's visits (their nodes are not to be read: they may be gone).
    std::vector<RenderTarget::Visit> m_last;
    /// Built when the order first differs from the last raster's.
    std::unordered_map<Role, size_t, RoleHash> m_byRole;
    std::vector<PixelRect> m_dirty;
    std::vector<PixelRect> m_occupied;
    bool m_valid = false;
    uint64_t m_epoch = 0;
};

}  // namespace platform

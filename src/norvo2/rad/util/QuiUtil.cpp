/*
 * Gives the toolkit helpers that keep no state between calls. Name binding first collects parts
 * into a map and then stores them on a BaseUI; putInTarget scales an object and relies on
 * cloneAsBitmap for the picture; both font functions share one bisection. Optional abilities are
 * found by casts at run time, so an object without the wanted interface is passed over silently.
 */
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/core/TypeCast.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "norvo2/rad/BaseUI.h"
#include "norvo2/rad/containers/ILayout.h"
#include "norvo2/rad/containers/IMutable.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/TextField.h"

namespace norvo2 {

using platform::DisplayObject;
using platform::DisplayObjectContainer;

// Searching backwards from position 0 can match only at the start. "instance12" and "instanceList"
// both count as automatic.
bool isAutomaticName(const std::string& name) { return name.rfind("instance", 0) == 0; }

void QuiUtil::setNamedInstances(BaseUI& container) {
    NamedInstances map;
    getNamedInstances(container, map);
    for (auto& [name, part] : map) container.storeNamed(name, part);
}

void QuiUtil::getNamedInstances(const DisplayObjectContainer& container, NamedInstances& map) {
    auto children = container.children();  // a bubbler may not change the list we walk
    for (auto& child : children) {
        const std::string& n = child->name();
        if (!isAutomaticName(n) && n != "minHeight" && !map.count(n)) map[n] = child;
        // A child that is no bubbler is not searched, so names inside it stay uncollected.
        if (auto* b = platform::typeCast<IPropertiesBubbler>(child.get())) b->getNamedInstances(map);
    }
}

void QuiUtil::getNamedInstancesInto(const DisplayObjectContainer& container, BaseUI& self) {
    NamedInstances map;
    getNamedInstances(container, map);
    for (auto& [name, part] : map)
        if (!self.hasNamed(name)) self.storeNamed(name, part);
}

void QuiUtil::removeFromParentContainer(const std::shared_ptr<DisplayObject>& object) {
    if (auto* m = dynamic_cast<IMutable*>(object->parent())) m->removeItem(object);
}

void QuiUtil::addToParentContainer(const std::shared_ptr<DisplayObject>& object) {
    if (auto* m = dynamic_cast<IMutable*>(object->parent())) m->addItem(object);
}

platform::Point QuiUtil::convertCoordinateSpace(const DisplayObject& source, const DisplayObject& destination,
                                                std::optional<platform::Point> point) {
    platform::Point p = point.value_or(platform::Point{0, 0});
    return destination.globalToLocal(source.localToGlobal(p));
}

std::shared_ptr<platform::BitmapData> QuiUtil::cloneAsBitmap(const DisplayObject& object) {
    // Bounds in the object's own space leave out its scale, which is therefore multiplied in
    // below. With x -10, width 50 and scale 2, the bitmap is 100 wide and the drawing shifts by
    // +20, which puts its left edge at 0.
    platform::Rectangle b = object.getBounds(&object);
    double sx = object.scaleX(), sy = object.scaleY();
    int w = std::max(1, static_cast<int>(b.width * sx)), h = std::max(1, static_cast<int>(b.height * sy));
    auto bmp = std::make_shared<platform::BitmapData>(w, h, true, 0x00000000);
    platform::Matrix m;
    m.scale(sx, sy);
    m.translate(-b.x * sx, -b.y * sy);
    bmp->draw(object, m, nullptr, nullptr, true);
    return bmp;
}

std::shared_ptr<platform::Bitmap> QuiUtil::putInTarget(DisplayObject& object, DisplayObjectContainer& target,
                                                       bool scaleUp) {
    // Read before the snapshot joins the target, so the centring uses the size without it.
    double tw = target.width(), th = target.height();
    // Also keeps zero sizes out of the divisions below.
    if (object.width() < 5 || object.height() < 5) {
        auto empty = std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(
            std::max(1, static_cast<int>(tw)), std::max(1, static_cast<int>(th)), true, 0x00000000));
        target.addChild(empty);
        return empty;
    }
    // The smaller ratio makes both sides fit: an unscaled 200 x 200 object in a 100 x 50 target
    // gets 0.25, and its 50 x 50 snapshot lands at x 25, y 0.
    double ratio = std::min(tw / object.width(), th / object.height());
    if (ratio < 1 || scaleUp) {
        object.setScaleX(ratio);
        object.setScaleY(ratio);
    }
    auto bmp = std::make_shared<platform::Bitmap>(cloneAsBitmap(object));
    bmp->setX(0.5 * (tw - bmp->width()));
    bmp->setY(0.5 * (th - bmp->height()));
    target.addChild(bmp);
    object.setScaleX(1);
    object.setScaleY(1);
    return bmp;
}

void QuiUtil::printBytes(const std::vector<unsigned char>* bytes, std::ostream& out) {
    if (!bytes) return;
    static const char* hex = "0123456789abcdef";
    out << "\n";
    for (size_t i = 0; i < bytes->size(); ++i) {
        unsigned v = (*bytes)[i];
        out << "0x";
        // Values below 16 print one digit: 5 gives "0x5", 255 gives "0xff".
        if (v >= 16) out << hex[v >> 4];
        out << hex[v & 15] << ' ';
        if (i % 16 == 15 && i + 1 < bytes->size()) out << "\n";
    }
}

void QuiUtil::doAllLayout(const DisplayObjectContainer& container) {
    // Copied, because a doLayout may change the container's children during the loop.
    auto children = container.children();
    for (auto& c : children)
        if (auto* l = platform::typeCast<ILayout>(c.get())) l->doLayout();
}

void QuiUtil::doLayoutOf(platform::DisplayObject* object) {
    if (auto* l = platform::typeCast<ILayout>(object)) l->doLayout();
}

namespace {
double formatSize(const platform::TextFormat& f) { return f.size.value_or(12); }

constexpr double kFloorSize = 8;

/// Sets the largest size in [8, the field's size] at which `fits` holds: the
/// size itself, or the largest whole point that fits, or 8. Bisects, so a
/// large start size costs a few re-layouts, not one per point. A field at or
/// below 8 pt is left as it is.
template <class Fits>
void fitFontSize(platform::TextField& field, Fits fits) {
    platform::TextFormat f = field.getTextFormat();
    const double start = formatSize(f);
    if (start <= kFloorSize || fits()) return;
    auto setSize = [&](double size) {
        f.size = size;
        field.setTextFormat(f);
    };
    // From 20 pt, where 11 is the largest fit, the tries are 14 (no), 11 (yes) and 12 (no).
    // Rounding hi up lets a start of 12.5 still try 12.
    double lo = kFloorSize, hi = std::ceil(start);  // lo is taken even when it overflows; hi does not fit
    while (hi - lo > 1) {
        const double mid = std::floor((lo + hi) / 2);
        setSize(mid);
        (fits() ? lo : hi) = mid;
    }
    // The last size tried may have been one that overflowed, so the result is set once more.
    setSize(lo);
}
}  // namespace

void QuiUtil::shrinkFontToHSize(platform::TextField& field) {
    fitFontSize(field, [&] { return field.textWidth() + 4 <= field.boxWidth(); });
    // Runs even when the font stayed the same, so the height follows the text in either case.
    field.setHeight(field.textHeight() + 3);
}

void QuiUtil::shrinkFontToVSize(platform::TextField& field) {
    const double h = field.boxHeight();
    fitFontSize(field, [&] { return field.textHeight() + 4 <= h; });
}

}  // namespace norvo2

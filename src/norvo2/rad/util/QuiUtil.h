#pragma once
#include <iosfwd>
#include <memory>
#include <optional>
#include <vector>

#include "norvo2/rad/containers/IPropertiesBubbler.h"
#include "platform/display/Point.h"

namespace platform {
class BitmapData;
class Bitmap;
class DisplayObject;
class DisplayObjectContainer;
class TextField;
}  // namespace platform

namespace norvo2 {

class BaseUI;

/// The toolkit's static helpers: art binding, layout, font shrinking, snapshots.
class QuiUtil {
public:
    /// Binds every named part below `container` to its members (or extra properties).
    static void setNamedInstances(BaseUI& container);
    /// The collection walk: children bottom first; a name already in the map
    /// keeps its first part; names beginning with "instance" and "minHeight"
    /// are never collected; bubbling children add their own parts.
    static void getNamedInstances(const platform::DisplayObjectContainer& container, NamedInstances& map);
    /// The collection walk storing straight onto `self`: a name counts as
    /// present when `self` declares it or already holds it.
    static void getNamedInstancesInto(const platform::DisplayObjectContainer& container, BaseUI& self);
    /// Calls removeItem on an IMutable parent (nothing is remembered).
    static void removeFromParentContainer(const std::shared_ptr<platform::DisplayObject>& object);
    /// Calls addItem on the object's current IMutable parent.
    static void addToParentContainer(const std::shared_ptr<platform::DisplayObject>& object);
    /// `point` (default 0, 0) in `source`'s space, taken through the stage into `destination`'s.
    static platform::Point convertCoordinateSpace(const platform::DisplayObject& source,
                                                  const platform::DisplayObject& destination,
                                                  std::optional<platform::Point> point = std::nullopt);
    /// A transparent snapshot of the object as displayed, cropped to its bounds.
    static std::shared_ptr<platform::BitmapData> cloneAsBitmap(const platform::DisplayObject& object);
    /// Fits a snapshot of `object` into `target`, centred; see the toolkit notes.
    static std::shared_ptr<platform::Bitmap> putInTarget(platform::DisplayObject& object,
                                                         platform::DisplayObjectContainer& target, bool scaleUp = true);
    /// Writes "0x.. " 16 to a line after one empty line.
    static void printBytes(const std::vector<unsigned char>* bytes, std::ostream& out);
    /// The first pass over the container's direct ILayout children.
    static void doAllLayout(const platform::DisplayObjectContainer& container);
    /// The first pass over one object, when it lays out (null and plain objects are skipped).
    static void doLayoutOf(platform::DisplayObject* object);
    /// Lowers the font to the largest whole point size at which text width + 4
    /// fits the field's width (not below 8 pt), then sets the field's height
    /// to text height + 3.
    static void shrinkFontToHSize(platform::TextField& field);
    /// Lowers the font to the largest whole point size at which text height +
    /// 4 fits the field's height (not below 8 pt).
    static void shrinkFontToVSize(platform::TextField& field);
};

/// True when an art name is automatic ("instance...").
bool isAutomaticName(const std::string& name);

}  // namespace norvo2

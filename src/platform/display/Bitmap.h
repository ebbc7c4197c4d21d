#pragma once
#include <memory>

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"

namespace platform {

namespace PixelSnapping {
constexpr const char* NEVER = "never";
constexpr const char* AUTO = "auto";
constexpr const char* ALWAYS = "always";
}  // namespace PixelSnapping

/// Shows a BitmapData (shared; several bitmaps may show one buffer).
/// Not interactive: pointer hits go to the nearest interactive ancestor.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, std::string pixelSnapping = PixelSnapping::AUTO,
                    bool smoothing = false);

    const std::shared_ptr<BitmapData>& bitmapData() const { return m_data; }
    void setBitmapData(std::shared_ptr<BitmapData> d);
    bool smoothing() const { return m_smoothing; }
    void setSmoothing(bool v);
    const std::string& pixelSnapping() const { return m_snapping; }
    void setPixelSnapping(std::string v) { m_snapping = std::move(v); }

    Rectangle contentBounds(bool withStrokes) const override;
    /// By the box, as the runtime does (BitmapData::hitTest tests pixels).
    bool hitTestContent(double lx, double ly, bool shapeFlag) const override;
    void renderContent(RenderTarget& target) const override;
    /// Its own settings and the pixels' revision.
    ContentStamp contentStamp() const override;

private:
    std::shared_ptr<BitmapData> m_data;
    std::string m_snapping;
    bool m_smoothing;
};

}  // namespace platform

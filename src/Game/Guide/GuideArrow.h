#pragma once
#include <limits>
#include <memory>
#include <string>

#include "platform/display/Point.h"

namespace engine {
class Loader;
}
namespace platform {
class DisplayObject;
class DisplayObjectContainer;
}  // namespace platform

namespace qrx {

/// One tutorial arrow: loads its art, places it at its point in the HUD
/// controller's container (or the GPU layer's classic overlay), releases
/// itself after its life, and fades out when released.
class GuideArrow : public std::enable_shared_from_this<GuideArrow> {
public:
    static constexpr int ARROW_UP = 1;
    static constexpr int ARROW_RIGHT = 2;
    static constexpr int ARROW_DOWN = 3;
    static constexpr int ARROW_LEFT = 4;
    static constexpr double NEVER = std::numeric_limits<double>::max();

    /// Use make: the load's completion needs the arrow shared.
    static std::shared_ptr<GuideArrow> make(const std::string& url, double x, double y, double width = 0,
                                            double height = 0, int direction = ARROW_LEFT, bool rotate = true,
                                            bool aboveHud = false, double life = NEVER);
    ~GuideArrow();
    void release();
    /// The arrow's point in stage coordinates.
    platform::Point getPosition() const;
    void setPosition(double x, double y);
    const std::shared_ptr<platform::DisplayObject>& getAsset() const { return m_asset; }
    platform::DisplayObjectContainer* container() const { return m_container; }
    bool hasLoaded() const { return m_loaded; }
    bool active() const { return m_active; }
    int direction() const { return m_direction; }
    double width() const { return m_width; }
    double height() const { return m_height; }
    /// Places `art` as the arrow's picture (the load's completion; tests give one directly).
    void place(std::shared_ptr<platform::DisplayObject> art);

private:
    GuideArrow() = default;
    int m_direction = ARROW_LEFT;
    std::shared_ptr<engine::Loader> m_loader;
    std::shared_ptr<platform::DisplayObject> m_asset;
    platform::DisplayObjectContainer* m_container = nullptr;
    bool m_active = true;
    bool m_loaded = false;
    double m_tweenTime = 0.3;
    bool m_aboveHud = false;
    double m_locX = 0, m_locY = 0, m_width = 0, m_height = 0, m_life = NEVER;
};

}  // namespace qrx

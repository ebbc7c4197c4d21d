#pragma once
#include <memory>
#include <string>

#include "norvo2/rad/BaseUI.h"

namespace platform {
class DisplayObjectContainer;
}

namespace qrx {

/// One of the three pick slots: empty, or holding a power-up's icon.
class PowerUpSelected_iOS_iPhone : public norvo2::BaseUI {
public:
    /// The name of the slot's icon child.
    static constexpr const char* ICON_NAME = "powerUpIcon";

    PowerUpSelected_iOS_iPhone();
    /// Scales the image to 40 x Offset_Ratio wide, centres it in the holder,
    /// plays the pop-in and marks the slot taken.
    void addPowerUp(const std::shared_ptr<platform::DisplayObject>& image);
    /// The icon child, or null.
    std::shared_ptr<platform::DisplayObject> getIcon() const;
    /// Empties the slot; an icon already handed away stays where it went.
    void removePowerUp();
    const std::string& tileType() const { return m_tileType; }
    void setTileType(const std::string& t) { m_tileType = t; }
    bool isFree() const { return m_free; }

    std::shared_ptr<platform::DisplayObjectContainer> powerUpSelectedItemImage;

private:
    bool m_free = true;
    std::string m_tileType;
};

}  // namespace qrx

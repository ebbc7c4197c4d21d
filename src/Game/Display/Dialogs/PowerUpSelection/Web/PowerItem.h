#pragma once
#include <memory>
#include <optional>
#include <string>

#include "Game/Display/Tip/ToolTipManager.h"
#include "config/PowerUpValueObject.h"
#include "norvo2/rad/BaseUI.h"
#include "platform/core/Connection.h"

namespace platform {
class DisplayObject;
class MovieClip;
class Timeline;
}  // namespace platform

namespace qrx {

class PowerUpItemHeader;
class PowerUpItemKalithLockContainer;
class PowerUpSoldContainer;

/// One power-up offered by the browser selection: its price or opening
/// level, its lock, the sold mark once picked, and its own tip.
class PowerItem : public norvo2::BaseUI, public IToolTip {
public:
    static constexpr double ICON_SIZE = 52;

    PowerItem();

    void setItemIcon(const std::shared_ptr<platform::DisplayObject>& bitmap);
    /// Keeps the record and hides the lock overlay and the sold mark.
    void setItemData(const PowerUpValueObject& record);
    const PowerUpValueObject& itemData() const { return m_data; }
    const std::string& getType() const { return m_data.type; }
    /// Shows the cell for the player's experience.
    void refreshUI();
    bool isLock() const { return m_lock; }
    bool canUse() const { return m_canUse; }
    void setUseable(bool usable = false);
    void setSelected(bool selected);
    void playUnlock();
    void spotLightAnimation();
    bool soldShown() const;
    bool lockShown() const;
    const std::shared_ptr<platform::DisplayObject>& icon() const { return m_icon; }

    bool canShowTip() override { return true; }
    std::optional<BaseToolTip::Content> getToolTipObject() override;

    std::shared_ptr<PowerUpItemHeader> header;
    std::shared_ptr<PowerUpSoldContainer> soldLayOut;
    std::shared_ptr<PowerUpItemKalithLockContainer> lockContainer;
    std::shared_ptr<platform::MovieClip> item;

private:
    std::shared_ptr<platform::MovieClip> part(const std::string& name) const;
    void setButtonModeOnItem(bool on);
    void hideOverlays();

    PowerUpValueObject m_data;
    std::shared_ptr<platform::DisplayObject> m_icon;
    bool m_canUse = true;
    bool m_lock = false;
    platform::ConnectionBag m_conns;
};

/// One of the three places at the top of the browser selection holding the
/// big icon of a pick.
class PowerUpSelectedOnDialogTop : public norvo2::BaseUI, public IToolTip {
public:
    static constexpr double ICON_WIDTH = 76;
    static constexpr const char* ICON_NAME = "bigPowerUpIcon";

    PowerUpSelectedOnDialogTop();

    void addPowerUp(const std::shared_ptr<platform::DisplayObject>& bitmap);
    std::shared_ptr<platform::DisplayObject> getIcon() const;
    void removePowerUp();
    void playEffect();
    void stopEffect();
    bool isFree() const { return m_free; }
    const std::string& tileType() const { return m_tileType; }
    void setTileType(const std::string& t) { m_tileType = t; }
    bool effectShown() const;

    bool canShowTip() override { return !m_tileType.empty(); }
    std::optional<BaseToolTip::Content> getToolTipObject() override;

    std::shared_ptr<platform::MovieClip> effect, container, item;

private:
    bool m_free = true;
    std::string m_tileType;
};

/// The tip's title and description of a power-up type.
BaseToolTip::Content powerUpTipContent(const std::string& type);

}  // namespace qrx

#pragma once
#include <memory>
#include <string>

#include "config/PowerUpValueObject.h"
#include "norvo2/rad/BaseUI.h"

namespace platform {
class DisplayObjectContainer;
class TextField;
}  // namespace platform

namespace norvo2 {
class EmptyContainer;
}

namespace qrx {

class PowerUpItemExplain_iOS_iPhone;

/// One offered power-up: its icon, its price or unlock level, and whether
/// it can be picked (locked by experience, already picked, or greyed while
/// three are picked).
class PowerUpItem_iOS_iPhone : public norvo2::BaseUI {
public:
    PowerUpItem_iOS_iPhone();

    /// Scales the icon to 40 x Offset_Ratio wide and puts it in the icon holder.
    void setItemIcon(const std::shared_ptr<platform::DisplayObject>& image);
    void setItemData(const PowerUpValueObject& record);
    const PowerUpValueObject& itemData() const { return m_data; }
    const std::string& getType() const { return m_data.type; }
    /// The lock test for a lockable record; a record without a lock is usable.
    void refreshUI();
    bool isLock() const { return m_lock; }
    bool canUse() const { return m_canUse; }
    /// Unusable shows the veil and, when unlocked and `showPicked`, the picked
    /// label; usable does nothing while the item is locked.
    void setUseable(bool usable = false, bool showPicked = true);
    void setSelected(bool picked) { setUseable(!picked, true); }
    /// Whether the picked label shows.
    bool pickedShown() const;
    const std::shared_ptr<platform::DisplayObject>& icon() const { return m_icon; }

    std::shared_ptr<platform::DisplayObjectContainer> powerUpItemImage;
    std::shared_ptr<platform::DisplayObject> powerUpItemDisabled, powerUpItemLock;
    std::shared_ptr<norvo2::EmptyContainer> powerUpItemPickedContainer;
    std::shared_ptr<platform::TextField> powerUpItemPickedTxt;
    std::shared_ptr<PowerUpItemExplain_iOS_iPhone> powerUpItemExplain;

private:
    void setKalithGemLock();
    PowerUpValueObject m_data;
    std::shared_ptr<platform::DisplayObject> m_icon;
    bool m_canUse = true;
    bool m_lock = false;
};

}  // namespace qrx

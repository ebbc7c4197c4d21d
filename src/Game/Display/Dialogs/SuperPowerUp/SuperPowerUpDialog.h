#pragma once
#include <memory>
#include <optional>
#include <string>

#include "norvo2/rad/containers/QContainer.h"
#include "norvo2/rad/containers/layouts/BaseLayout.h"
#include "platform/core/Connection.h"

namespace platform {
class DisplayObject;
class DisplayObjectContainer;
class Sprite;
class SymbolRegistry;
class TextField;
}  // namespace platform

namespace norvo2 {
class GridSkipList;
class QButton;
}  // namespace norvo2

namespace pugi {
class xml_node;
}

namespace qrx {

/// One entry of the configuration's super power-up table, copied out of it.
struct SuperPowerUpEntry {
    std::string name, printName, textureSmall, textureLarge, imgTip, tip;
    int requiredLevel = 0;
    int cash = 0;
    static SuperPowerUpEntry fromConfig(const pugi::xml_node& node);
    /// The configured entry of that name, or none.
    static std::optional<SuperPowerUpEntry> byName(const std::string& name);
};

/// The picker's tip panel: a header, a picture and a text.
class TipDialog : public norvo2::QContainer {
public:
    static constexpr const char* SYMBOL = "SPU_Tip";
    TipDialog();
    /// Takes the picture shown before off its parent; a given one goes into
    /// `imgHolder`, which is laid out, and is kept.
    void setTipImage(std::shared_ptr<platform::DisplayObject> picture);
    const std::shared_ptr<platform::DisplayObject>& tipImage() const { return m_image; }

    std::shared_ptr<platform::TextField> headerTxt, bottomTxt;
    std::shared_ptr<norvo2::HCenterLayout> imgHolder;

private:
    std::shared_ptr<platform::DisplayObject> m_image;
};

/// One cell of the picker: icon, name, owned count, level lock, price
/// button and the chosen mark. A cell without an entry shows nothing.
class PowerUpItem : public norvo2::VLayout {
public:
    /// Price spends carry this before the super power-up's name.
    static constexpr const char* SPEND_REASON = "super_power_up|";
    static constexpr const char* SYMBOL = "SPU_Cell";

    PowerUpItem();
    /// Shows the entry (none: an empty cell).
    void buildCell(std::optional<SuperPowerUpEntry> entry);
    void refreshData();
    /// Hides the picker and opens the crafting dialog, the picker coming back
    /// after it. None of the cell's controls leads here.
    void showCraftDialog();
    const std::optional<SuperPowerUpEntry>& entry() const { return m_powerup; }
    /// The player's level is below the entry's.
    bool locked() const;

    std::shared_ptr<platform::Sprite> iconHolder, mcNum, mcLocked, mcSelected, mcTop;
    std::shared_ptr<platform::TextField> powerUpTxt, numTxt, lockedTxt, soldTxt;
    std::shared_ptr<norvo2::QButton> btnBuy;

private:
    void buy();
    void select();

    std::optional<SuperPowerUpEntry> m_powerup;
    platform::ConnectionBag m_conns;
};

/// The super power-up picker: a paged row of four cells, one per configured
/// super power-up, with a tip panel on roll-over. Picking one keeps it as
/// the player's only choice for the next round.
class SuperPowerUpDialog : public norvo2::QContainer {
public:
    static constexpr int COLUMNS = 4;
    static constexpr const char* SYMBOL = "SPU_Picker";
    static constexpr double BACKDROP_ALPHA = 0.5;

    SuperPowerUpDialog();
    /// Fades the backdrop in, scales the picker in on the overlay and refreshes.
    void show();
    /// Fades the backdrop out and shrinks the picker to the middle, then takes both away.
    void hide();
    /// The close button: hide, and the entrance shows the choice.
    void close();
    /// Every cell built so far.
    void refreshData();
    void showPowerUpTip(PowerUpItem& cell);
    void hidePowerUpTip();
    const std::shared_ptr<TipDialog>& tip() const { return m_tip; }
    const std::shared_ptr<platform::Sprite>& backdrop() const { return m_backdrop; }

    std::shared_ptr<norvo2::GridSkipList> list;
    std::shared_ptr<norvo2::QButton> leftBtn, rightBtn, closeBtn;

private:
    std::shared_ptr<TipDialog> m_tip;
    std::shared_ptr<platform::Sprite> m_backdrop;
    platform::ConnectionBag m_conns;
};

/// A small panel showing the chosen super power-up, whose button opens the picker.
class SuperPowerEntrance : public norvo2::QContainer {
public:
    static constexpr const char* SYMBOL = "SPU_Entrance";
    /// The side of the chosen icon in the panel.
    static constexpr double ICON_SIZE = 32;
    SuperPowerEntrance();
    /// Shows the chosen super power-up's name and icon, or neither.
    void setupSuperPowerUpData();
    /// The button: shows the picker.
    void showSuperPowerUps();
    const std::shared_ptr<platform::DisplayObject>& icon() const { return m_icon; }

    std::shared_ptr<norvo2::QButton> okBtn;
    std::shared_ptr<platform::TextField> powerNameTxt;
    std::shared_ptr<platform::Sprite> iconHolder, imgSelected;

private:
    std::shared_ptr<platform::DisplayObject> m_icon;
    platform::ConnectionBag m_conns;
};

/// The art classes of the entrance, the picker, its cells and its tip.
void registerSuperPowerUpClasses(platform::SymbolRegistry& r);

}  // namespace qrx

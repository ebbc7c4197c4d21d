#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/Display/Dialogs/PowerUpSelection/PowerUpCatalog.h"
#include "config/PowerUpValueObject.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/core/Connection.h"
#include "platform/core/Hook.h"

namespace platform {
class DisplayObject;
class TextField;
class Tween;
}  // namespace platform

namespace qrx {

class PowerItem;
class PowerUpSelectedOnDialogTop;
class QCommonButton;

/// The browser edition's dialog before a round: five power-ups with prices
/// and locks, up to three picks checked against the player's coins and
/// treasures, a reminder for a player who picks none, and Play, which flies
/// the energy, spends and hands the picks to its caller.
class PowerUpSelectionDialog : public norvo2::QBaseDialog {
public:
    static constexpr const char* COUNTER = "ui";
    static constexpr const char* KINGDOM = "dialog";
    static constexpr const char* PHYLUM = "power_up";
    static constexpr const char* CLASS_SHOW = "";
    static constexpr const char* CLASS_CANDIDATE = "candidate";
    static constexpr const char* CLASS_CLOSE = "close";
    static constexpr const char* CLASS_DESELECTED_YN = "deselected_yn";
    static constexpr const char* CLASS_BUY = "buy";
    static constexpr const char* CLASS_PLAY = "play";
    static constexpr const char* CLASS_POWER_UP_REMIND = "power_up_remind";
    static constexpr const char* FAMILY_NOVA = "nova";
    static constexpr const char* FAMILY_STAR = "star";
    static constexpr const char* FAMILY_CHERRY = "cherry";
    static constexpr const char* FAMILY_SHUFFLE = "shuffle";
    static constexpr const char* FAMILY_PAINT = "paint";
    static constexpr const char* FAMILY_NONE = "none";
    static constexpr const char* FAMILY_CLICK = "click";
    static constexpr const char* FAMILY_SHOW = "show";
    static constexpr const char* FAMILY_PLAYWITH = "play_with";
    static constexpr const char* FAMILY_PLAYWITHOUT = "play_without";
    static constexpr const char* VALUE_HOVER = "hover";
    static constexpr const char* VALUE_SELECT = "select";
    static constexpr const char* PLAYER_PLAY_TIME = "player_play_time";
    /// Where the energy icon flies when Play is pressed.
    static constexpr double ENERGY_TARGET_X = 496, ENERGY_TARGET_Y = 488;

    using Picks = std::vector<std::string>;
    using Icons = std::map<std::string, std::shared_ptr<platform::DisplayObject>>;
    using CloseCallback = std::function<void(const Picks&)>;
    using RemoveCallback = std::function<void(std::function<void()>)>;
    using HideCallback = std::function<void(const Icons&)>;

    /// The dialogs this one opens that belong to the store and the friends'
    /// asks. Until they exist the hooks stay empty: a shortfall then picks
    /// nothing and opens nothing, and Play goes on without the reminder.
    struct AskHooks {
        /// (power-up type, item, tip text, amount, buy(type, amount)).
        platform::Hook<void(const std::string&, const std::string&, const std::string&, int,
                            std::function<void(const std::string&, int)>)>
            askForHelp{"PowerUpSelectionDialog.askForHelp",
                       [](const std::string&, const std::string&, const std::string&, int,
                          const std::function<void(const std::string&, int)>&) {}};
        /// The energy shortfall at Play, with its source.
        platform::Hook<void(const std::string&)> askForEnergy{"PowerUpSelectionDialog.askForEnergy",
                                                              [](const std::string&) {}};
        /// (play without, play with, message, label without, label with);
        /// uninstalled, Play goes on without a reminder.
        platform::Hook<void(std::function<void()>, std::function<void()>, const std::string&, const std::string&,
                            const std::string&)>
            remind{"PowerUpSelectionDialog.remind", [](const std::function<void()>&, const std::function<void()>&,
                                                       const std::string&, const std::string&, const std::string&) {}};
    };
    static AskHooks& askHooks();

    PowerUpSelectionDialog();
    ~PowerUpSelectionDialog() override;

    void initDisplay() override;
    std::string getTitleString() override;
    /// The first call fills the cells and keeps the callbacks; later calls are ignored.
    void setData(const std::vector<PowerUpValueObject>& list, CloseCallback onClose, RemoveCallback onRemove,
                 HideCallback onHide);
    void show() override;
    void close() override;
    void onCloseDialog(platform::Event& e) override;
    /// Empties every filled slot; the picks stay.
    void refreshDialog();
    PowerItem* getTheUnLockPowerUp() const;
    /// The buy answer of the ask dialog: coins open the payment page; a
    /// treasure is bought with cash, one for one, and the power-up picked.
    void buyPowerUp(const std::string& type, int amount);

    const Picks& selectedPowerUps() const { return m_selectedPowerUps; }
    PowerItem* itemOf(const std::string& type) const;
    const std::vector<std::shared_ptr<PowerUpSelectedOnDialogTop>>& slots() const { return m_itemContainer; }
    const std::vector<PowerUpValueObject>& powerUps() const { return m_catalog.records(); }
    /// Whether the flow of Play runs (from its press to the start of the round).
    bool playing() const { return m_playing; }
    /// Whether the list was given.
    bool filled() const { return m_filled; }
    static const std::map<std::string, std::string>& iconClasses();
    static std::string familyOf(const std::string& type);

    std::shared_ptr<QCommonButton> playBtn;
    std::shared_ptr<PowerUpSelectedOnDialogTop> item1, item2, item3;
    std::shared_ptr<PowerItem> powerItem1, powerItem2, powerItem3, powerItem4, powerItem5;
    std::shared_ptr<platform::TextField> textSpend, addition_text;
    std::shared_ptr<platform::DisplayObject> titleHeaderLayOut, descLayOut;

private:
    std::shared_ptr<platform::DisplayObject> newIcon(const std::string& type) const;
    const PowerUpValueObject* recordOf(const std::string& type) const;
    bool picked(const std::string& type) const;
    int costOf(const Picks& picks, const std::string& currency) const;
    /// The picks the player can pay for, in order, each with those kept before it.
    Picks affordablePicks(const Picks& picks) const;
    void onCellClicked(PowerItem& cell);
    void onSlotClicked(PowerUpSelectedOnDialogTop& slot);
    bool checkOutThePowerUpCost(const PowerUpValueObject& r);
    void selectPowerUpFinally(const std::string& type);
    void removeBigPowerUpOnTop(PowerUpSelectedOnDialogTop& slot);
    void refreshUnpicked();
    void disableUnpickedWhenFull();
    void setToolTipForPowerItem();
    void tipsEnabled(bool on);
    void updateHUDManual(const std::string& currency, int amount, bool add);
    void onPlay();
    void playGame();
    void spendAndStart();
    bool spendCallback();
    void startGameCallBack();
    void takeInput(bool on);
    void count(const std::string& cls, const std::string& family = "", const std::string& genus = "");
    void followHub(bool on);

    PowerUpCatalog<PowerItem> m_catalog;
    bool m_filled = false;
    std::vector<std::shared_ptr<PowerItem>> m_cells;
    std::vector<std::shared_ptr<PowerItem>> m_commonItems, m_treasureItems;
    std::vector<std::shared_ptr<PowerUpSelectedOnDialogTop>> m_itemContainer;
    Picks m_selectedPowerUps;
    CloseCallback m_closeCallback;
    RemoveCallback m_removeCallBack;
    HideCallback m_hideCallback;
    PowerItem* m_newlyUnlocked = nullptr;
    bool m_playing = false;
    std::shared_ptr<platform::Tween> m_autoPlay;
    double m_textSpendY = 0;
    platform::ConnectionBag m_conns, m_hubConns;
};

}  // namespace qrx

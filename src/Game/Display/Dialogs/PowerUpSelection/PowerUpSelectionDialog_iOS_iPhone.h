#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/Display/Dialogs/PowerUpSelection/PowerUpCatalog.h"
#include "config/PowerUpValueObject.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"

namespace platform {
class DisplayObject;
}

namespace qrx {

class PowerUpItem_iOS_iPhone;
class PowerUpSelected_iOS_iPhone;
class PowerUpSelectedLock_iOS_iPhone;
class PowerUpTipContainer_iOS_iPhone;
class PowerUpUnlockTipContainer_iOS_iPhone;
class QCommonButton;

/// The screen that starts a round: five power-ups of the configuration, up
/// to three picks (one while slots 2 and 3 are locked), their prices shown
/// on the resource bar, and Play, which spends the round's energy and the
/// picks' prices and hands the picks over for the round. The picks of the
/// last round are offered again as far as they are still affordable.
class PowerUpSelectionDialog_iOS_iPhone : public norvo2::QBaseDialog {
public:
    static constexpr int TIP_UNLOCK = 0;
    static constexpr int TIP_LOCK = 1;
    using Picks = std::vector<std::string>;
    using PlayCallback = std::function<void(const Picks&)>;
    using IconCallback = std::function<void(const std::map<std::string, std::shared_ptr<platform::DisplayObject>>&)>;

    /// The play and icon callbacks around a round start: the icon callback
    /// keeps where the slots showed the picks' icons, Play hands the picks to
    /// `start` and then has the HUD fly those icons to their bars.
    struct RoundStart {
        PlayCallback play;
        IconCallback icons;
    };
    static RoundStart roundStart(PlayCallback start);

    PowerUpSelectionDialog_iOS_iPhone();
    ~PowerUpSelectionDialog_iOS_iPhone() override;

    void initDisplay() override;
    std::string getTitleString() override;
    struct Data {
        PlayCallback play;
        std::function<void(std::function<void()>)> remove;
        std::function<void()> hide;
        IconCallback effect;
    };
    void setData(const norvo2::DialogData& data) override { setData(dataOr<Data>(data)); }
    void setData(const Data& data);
    void setCallbacks(PlayCallback play, std::function<void(std::function<void()>)> remove, std::function<void()> hide,
                      IconCallback effect);
    void show() override;
    void hide() override;
    void close() override;

    void enableMouseEvent(bool on);
    void resetTipStatus();
    void updatePlayText();
    int numberOfSelectedPowerUp() const { return static_cast<int>(m_selectedPowerUps.size()); }
    bool checkPurpleSelected() const { return m_purpleSelected; }
    bool checkPlayClicked() const { return m_playClicked; }

    /// A tap on an offered item, as its click does.
    void onPowerUpItemClicked(PowerUpItem_iOS_iPhone& item);
    /// A tap on a pick slot (1 to 3 in the art), as its click does.
    void onSelectedPowerUpItemClick(PowerUpSelected_iOS_iPhone& slot);
    /// Play, as its button does.
    void onPlayGame();
    /// X, as its button does.
    void closeMobileDialog();

    const Picks& selectedPowerUps() const { return m_selectedPowerUps; }
    int tipStatus() const { return m_tipStatus; }
    /// Whether the 0.6 s Play sequence is running.
    bool playing() const { return m_playing; }
    /// The total price of the picks in one currency.
    int getPowerUpGoldCost(const std::string& currency) const;
    PowerUpItem_iOS_iPhone* itemOf(const std::string& type) const;
    const std::vector<std::shared_ptr<PowerUpItem_iOS_iPhone>>& items() const { return m_items; }
    const std::vector<std::shared_ptr<PowerUpSelected_iOS_iPhone>>& slots() const { return m_itemContainer; }
    /// The icon art class of each power-up type.
    static const std::map<std::string, std::string>& iconClasses();

    std::shared_ptr<platform::DisplayObjectContainer> titleContainer;
    std::array<std::shared_ptr<PowerUpItem_iOS_iPhone>, 5> powerUpItem;
    std::array<std::shared_ptr<PowerUpSelected_iOS_iPhone>, 3> selectedItem;
    std::shared_ptr<PowerUpUnlockTipContainer_iOS_iPhone> unlockTipContainer;
    std::shared_ptr<PowerUpTipContainer_iOS_iPhone> tipContainer;
    std::shared_ptr<PowerUpSelectedLock_iOS_iPhone> powerUpSelectedLock;
    std::shared_ptr<platform::DisplayObject> selectedMark;
    std::shared_ptr<QCommonButton> playBtn, close_Btn;

private:
    void initPowerUpData();
    std::shared_ptr<platform::DisplayObject> newIcon(const std::string& type) const;
    const PowerUpValueObject* recordOf(const std::string& type) const;
    void updateTheSelectedPowerUpsWhenPlayAgain();
    void updateBigPowerUp();
    void selectPowerUp(PowerUpItem_iOS_iPhone& item);
    bool checkOutThePowerUpCost(PowerUpItem_iOS_iPhone& item);
    void selectPowerUpFinally(const std::string& type);
    void disableTheLastPowerUp();
    void resetSelected();
    void markUnder(const PowerUpSelected_iOS_iPhone& slot);
    void markBetweenLockedSlots();
    bool spendCallback();
    void startGameCallBack();
    void slideIn();

    Picks m_selectedPowerUps;
    int m_tipStatus = TIP_LOCK;
    std::vector<std::shared_ptr<PowerUpItem_iOS_iPhone>> m_items;
    std::vector<std::shared_ptr<PowerUpSelected_iOS_iPhone>> m_itemContainer;
    PowerUpCatalog<PowerUpItem_iOS_iPhone> m_catalog;
    bool m_purpleSelected = false, m_playClicked = false, m_playing = false;
    PlayCallback m_closeCallback;
    std::function<void(std::function<void()>)> m_removeCallBack;
    std::function<void()> m_hideCallback;
    IconCallback m_effectCallback;
    platform::ConnectionBag m_taps;
};

}  // namespace qrx

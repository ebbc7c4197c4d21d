#pragma once
#include <memory>
#include <string>

#include "norvo2/rad/containers/EmptyContainer.h"

namespace platform {
class MovieClip;
class TextField;
}  // namespace platform

namespace qrx {

class FBQButton;
class QCommonButton;

/// The strip under the store's energy and green-treasure grids: the social
/// login incentive, a tip to buy more, or the offer to remove the ads; it
/// also counts the views of stores that a shortage opened.
class ShopDialogViralComponent : public norvo2::EmptyContainer {
public:
    static constexpr const char* OPEN_AUTO = "auto";
    static constexpr const char* OPEN_MANUAL = "manual";
    static constexpr const char* BUY_ENERGY = "buyEnergyConfigs";
    static constexpr const char* BUY_GREEN = "buyGreenConfigs";
    static constexpr const char* SYMBOL = "ShopDialogViralComponent";

    ShopDialogViralComponent();
    ~ShopDialogViralComponent() override;

    void showPresent(const std::string& tab, const std::string& entry = OPEN_AUTO);
    void clickLogIn();
    /// Stops following the login events.
    void close();

    void onLoggedOn();
    void onLoginFailed();
    void onLoggingIn();
    void onLoggedOut();
    void buyRemoveAd();

    const std::string& currentTab() const { return m_currentTabType; }
    bool loginTriggered() const { return m_loginTrigger; }
    bool loginIncentived() const { return m_loginIncentived; }

    std::shared_ptr<norvo2::EmptyContainer> socialContainer, tipContainer, removeAdContainer;
    std::shared_ptr<platform::MovieClip> askItemContainer;
    std::shared_ptr<FBQButton> loginBtn;
    std::shared_ptr<QCommonButton> buyButton;
    std::shared_ptr<platform::TextField> disPlayTip, adTxt, onlyTxt, costTxt;

private:
    void choosePart();
    void setTip(const std::string& text, bool centred);

    std::string m_currentTabType;
    std::string m_currentEntry;
    bool m_loginTrigger = false;
    bool m_loginIncentived = false;
    double m_tipPositionY = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace qrx

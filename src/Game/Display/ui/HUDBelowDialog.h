#pragma once
#include <memory>
#include <string>

#include "norvo2/rad/dialogs/QBaseDialog.h"

namespace qrx {

class QCommonButton;

/// What the bottom bar asks of the panels it opens beyond the dialog base:
/// their height in layout units and, for the store, the tab switch. A panel
/// that does not implement it is placed by its drawn height.
class BottomBarPanel {
public:
    virtual ~BottomBarPanel() = default;
    virtual double dialogHeight() const = 0;
    virtual void displayPannel(const std::string& /*tab*/, const std::string& /*kind*/) {}
};

/// The bar along the foot of the phone home page: friends, social channel,
/// settings and shopping, and a close button over the pressed one while the
/// settings or store panel (its two pages) is open.
class HUDBelowDialog : public norvo2::QBaseDialog {
public:
    static constexpr int PAGE_NONE = -1;
    static constexpr int PAGE_SHOP = 2;
    static constexpr int PAGE_SETTINGS = 3;
    static constexpr const char* HIGHLIGHT_NAME = "HUDBelowButtonBg";
    static constexpr double SLIDE_SECONDS = 0.3;
    static constexpr int PAGE_VIEW_GAMES = 1;
    static constexpr int PAGE_VIEW_FRIENDS = 2;
    /// Settings of the build: the social-channel overlay's friends page and API base.
    static inline std::string mscFriendsPageUrl = "/pkn/f/r3446b8/index.html";
    static inline std::string mscApiUrl;

    HUDBelowDialog();
    ~HUDBelowDialog() override;

    std::shared_ptr<QCommonButton> friendBtn, dogBtn, settingsBtn, shoppingBtn, close_Btn;

    void initDisplay() override;
    void show() override;
    /// Slides out, unless a page is open.
    void hide() override;
    void openShopDialog();
    void openSettingsDialog();
    /// Switches the held store panel to `tab`; nothing without one.
    void disPlayInit(const std::string& tab, const std::string& kind);
    /// Closes the open page (refused while the close button spins in).
    void onCloseTpPress(platform::Event* e = nullptr);
    void hideSelf();

    int currentPage() const { return m_currentPage; }
    bool locked() const { return m_lock; }
    const std::shared_ptr<norvo2::QBaseDialog>& shopPanel() const { return m_shop; }
    const std::shared_ptr<norvo2::QBaseDialog>& settingsPanel() const { return m_settings; }

private:
    void openPage(int page);
    void onFriends();
    void onSocialChannel();
    std::shared_ptr<norvo2::QBaseDialog> takePanel(int page);
    platform::DisplayObjectContainer* home() const;

    int m_currentPage = PAGE_NONE;
    std::shared_ptr<norvo2::QBaseDialog> m_shop, m_settings;
    bool m_lock = false;
    bool m_launching = false;
};

}  // namespace qrx

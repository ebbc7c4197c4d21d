#pragma once
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>
#include "Game/Display/ui/HUDBelowDialog.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"

#include "platform/core/Connection.h"
#include "platform/core/Hook.h"

namespace platform {
class BitmapData;
class DisplayObjectContainer;
class MovieClip;
class Sprite;
class TextField;
class Timer;
}  // namespace platform

namespace norvo2 {
class EmptyContainer;
}

namespace qrx {

class QCommonButton;
class QCommonToggleButton;
class FBQButton;

/// The phone build's page of player settings above the bottom bar: the
/// audio and notification switches, the social login, the about texts with
/// the support, fan-page and legal links, and a vertical drag-scroll.
/// The bottom bar opens it with show() and takes it away after close().
class SettingsPanel : public norvo2::QBaseDialog, public BottomBarPanel {
public:
    static constexpr int MAX_RETRY_TIMES = 30;
    static constexpr int RETRY_INTERVAL = 500;  ///< ms between picture polls
    static constexpr double DIALOG_HEIGHT = 370;
    static constexpr double DRAG_DELTA = 400;  ///< how far a drag may pass either end
    static constexpr double FLING_MAX = 100;   ///< times Offset_Ratio: the carry of a release

    /// What the panel needs of the social layer; the defaults do nothing
    /// (and find no picture) until that layer exists.
    struct Hooks {
        platform::Hook<void()> login{"SettingsPanel.login", [] {}};
        platform::Hook<void()> logout{"SettingsPanel.logout", [] {}};
        platform::Hook<bool()> hasLoginedFacebook{"SettingsPanel.hasLoginedFacebook", [] { return false; }};
        platform::Hook<std::shared_ptr<platform::BitmapData>(const std::string& qid)> photo{
            "SettingsPanel.photo", [](const std::string&) { return std::shared_ptr<platform::BitmapData>(); }};
        /// The achievement check of a sound or music switch.
        platform::Hook<void()> soundSwitched{"SettingsPanel.soundSwitched", [] {}};
    };
    static Hooks& hooks();

    /// The maker's company site (legal pages) and the game's fan page: the
    /// engine settings COMPANY_SITE and FAN_PAGE.
    static std::string companySite();
    static std::string fanPage();
    /// The language part of the legal addresses for a locale ("en" for
    /// locales without their own pages).
    static std::string legalLanguage(const std::string& locale);
    /// Company site, "/", language, path ("/privacy/policy" ...).
    static std::string legalUrl(const std::string& path);
    /// The fields of the support-link request.
    static nlohmann::json supportFields();

    SettingsPanel();
    ~SettingsPanel() override;
    /// Base units the bottom bar places the panel above itself.
    double dialogHeight() const override { return DIALOG_HEIGHT; }

    void initDisplay() override;
    void show() override;
    void close() override;
    void updateView();

    void checkSound();
    void checkMusic();
    void checkNotification1();
    void checkNotification2();
    void checkNotification3();
    void checkNotification4();
    void checkNotification5();
    void clickLogIn();
    void clickLogOut();
    void clickCustomerSupport();
    void clickLike();
    void clickPrivacy();
    void clickService();

    /// Stage pointer handlers of the drag-scroll (stage y in pixels).
    void mousePress(double stageY);
    void mouseMove(double stageY);
    void mouseUp();

    double minY() const { return m_minY; }
    double maxY() const { return m_maxY; }
    bool scrolling() const { return m_scrolling; }
    int pictureRetries() const { return m_retryCount; }
    bool loginTriggered() const { return m_loginTriggered; }
    bool loginIncentived() const { return m_loginIncentived; }

    // Art parts.
    std::shared_ptr<platform::TextField> soundTitle, soundTxt, musicTxt, notyTitle, noty1Txt, noty2Txt, noty3Txt,
        noty4Txt, noty5Txt, aboutTitle, aboutHeadTxt, aboutMid1Txt, aboutMid2Txt, aboutMid3Txt, aboutMid4Txt,
        aboutBottomTxt, usernameTxt, welTxt;
    std::shared_ptr<QCommonToggleButton> checkboxSound, checkboxMusic, checkboxNoty1, checkboxNoty2, checkboxNoty3,
        checkboxNoty4, checkboxNoty5;
    std::shared_ptr<QCommonButton> privacyBtn, serviceBtn;
    std::shared_ptr<FBQButton> loginBtn, logoutBtn;
    std::shared_ptr<platform::DisplayObject> titleContainer, usernameTxtEmptyContainer, welTxtEmptyContainer;
    std::shared_ptr<platform::MovieClip> userImage, tarvoImage, displaymask, scrollbar;
    std::shared_ptr<norvo2::EmptyContainer> movemask;

private:
    void onLoggedOn();
    void onLoggedOut();
    void pollPicture();
    void setBottomText(const std::string& id);
    void toggleCount(const std::string& kingdom, const std::shared_ptr<QCommonToggleButton>& t);
    double scrollBarYFor(double contentY) const;

    double m_minY = 0, m_maxY = 0, m_dragDelta = DRAG_DELTA;
    bool m_pressed = false, m_scrolling = false;
    double m_pressY = 0, m_contentY0 = 0, m_lastY = 0, m_lastDelta = 0;
    int m_retryCount = 0;
    bool m_loginTriggered = false, m_loginIncentived = false;
    std::string m_versionPrefix;
    std::shared_ptr<platform::Timer> m_retryTimer;
    platform::ConnectionBag m_stageConns, m_linkConns;
    platform::ScopedConnection m_retryConn;
};

/// The tall-screen form: the same panel, taller.
class SettingsPanel_IPhone5 : public SettingsPanel {
public:
    static constexpr double DIALOG_HEIGHT = 435;
    double dialogHeight() const override { return DIALOG_HEIGHT; }
};

}  // namespace qrx

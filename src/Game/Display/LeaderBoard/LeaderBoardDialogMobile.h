#pragma once
#include <memory>
#include <string>

#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/core/Connection.h"
#include "platform/core/Hook.h"
#include "tavlist/model/ListItem.h"

namespace platform {
class Bitmap;
class BitmapData;
class Sprite;
class SymbolRegistry;
class Timer;
}  // namespace platform

namespace qrx {

class LeaderBoardScrollList;
class LeaderBoardMsgCenter;
class LeaderBoardAnonymousAddOn;
class LeaderBoardScreenHooks;
class LeaderBoardMobileBaseBoardWrapper;
class LeaderBoardBtnPlay;
class CallToAction;

/// The phone's weekly friends leaderboard: the base board with Play and the
/// page tabs, 20 friends a page in a touch-scrolled list (scores and
/// trophies, or achievement points after a flip), the call to action, the
/// message-centre button and the log-in prompt. Refresh requests only set a
/// flag; a rebuild runs at most once a second, never under a finger, and
/// keeps the list where it was unless the page moved.
class LeaderBoardDialogMobile : public norvo2::QBaseDialog {
public:
    static constexpr const char* ACHIEVEMENT_LIST_BTN_CLICKED = "ACHIEVEMENT_LIST_BTN_CLICKED";
    static constexpr const char* SCORE = "SCORE";
    static constexpr const char* ACHIEVEMENT = "ACHIEVEMENT";
    static constexpr const char* KALITH = "KALITH";
    static constexpr int64_t FLIP_PERIOD = 2000;
    static constexpr int64_t UI_UPDATE_INTERVAL = 1000;
    static constexpr int64_t FLIP_TICK = 50;
    static constexpr double BASE_BOARD_Y = 0;
    /// Layout units, times Offset_Ratio.
    static constexpr double LIST_X = 20;
    static constexpr double CTA_X = 41.5, CTA_Y_OFFSET = 7.5;
    static constexpr double MSG_X = 265, MSG_Y = 29;
    static constexpr double ANONYMOUS_ADDON_X = 21.5, ANONYMOUS_ADDON_Y = 156.5, ANONYMOUS_ADDON_Y_OFFSET = 13;
    /// The flip's picture at the least (it grows to cover the screen).
    static constexpr double SNAPSHOT_WIDTH = 320, SNAPSHOT_HEIGHT = 480;

    LeaderBoardDialogMobile();
    ~LeaderBoardDialogMobile() override;

    /// The one shared instance (the registry's once the art has arrived).
    static std::shared_ptr<LeaderBoardDialogMobile> getSharedInstance();
    /// The art classes of the board's pieces.
    static void registerArtClasses(platform::SymbolRegistry& r);
    /// The home page asks for a new call to action each time it slides the
    /// board in, ahead of its other prompts.
    static void installPrompt(const platform::WiringKey& key);

    /// Play on the base board (a plain one when the art failed).
    std::shared_ptr<LeaderBoardBtnPlay> btnPlay;

    void initDisplay() override;
    std::string getTitleString() override;
    /// Schedules a rebuild (at the next tick of the second).
    void refresh();
    bool isRefreshing() const { return m_refresh_scheduled; }
    void refreshMsgCenter();
    void refreshBtnVisible();
    void refreshWeeklyTournament();
    void showFacebookLoginBtn();
    void hideFacebookLoginBtn();
    /// Runs the scheduled rebuild now, as the second's tick does (false
    /// when none was due or a finger holds the list).
    bool doScheduledRefresh();
    /// Starts a flip to the other page (ignored during a flip).
    void flip();
    /// Draws the pieces into the flip's picture, grown to cover the screen.
    void takeSnapshot();

    const std::string& currentPage() const { return m_current_page; }
    bool flipping() const;
    int rebuilds() const { return m_rebuilds; }
    const std::shared_ptr<LeaderBoardScrollList>& list() const { return m_list; }
    const std::shared_ptr<LeaderBoardMsgCenter>& msgCenter() const { return m_msgCenter; }
    const std::shared_ptr<LeaderBoardAnonymousAddOn>& anonymousAddOn() const { return m_addOn; }
    const std::shared_ptr<LeaderBoardMobileBaseBoardWrapper>& baseBoard() const { return m_baseBoard; }
    const std::shared_ptr<CallToAction>& callToAction() const { return m_cta; }
    const std::shared_ptr<platform::Sprite>& inner() const { return m_inner; }
    const std::shared_ptr<platform::Bitmap>& flipSnapshot() const { return m_flipImage; }

private:
    void buildParts();
    void hookButtons();
    tavlist::DataProvider genList() const;
    void loginCheck();
    void onPageUp();
    void onPageDown();
    void onFlipTick();
    void onAchievementListClicked();

    std::string m_current_page = SCORE;
    bool m_refresh_scheduled = false;
    int m_rebuilds = 0;
    /// What the list shows: its page and page start, to keep its position.
    std::string m_shownPage;
    int m_shownStart = -1;
    std::shared_ptr<platform::Sprite> m_inner;
    std::shared_ptr<LeaderBoardMobileBaseBoardWrapper> m_baseBoard;
    std::shared_ptr<LeaderBoardScrollList> m_list;
    std::shared_ptr<CallToAction> m_cta;
    std::shared_ptr<LeaderBoardMsgCenter> m_msgCenter;
    std::shared_ptr<LeaderBoardAnonymousAddOn> m_addOn;
    std::shared_ptr<platform::BitmapData> m_flipData;
    std::shared_ptr<platform::Bitmap> m_flipImage;
    std::shared_ptr<platform::Timer> m_uiTimer, m_flipTimer;
    int64_t m_flipStart = 0;
    bool m_retaken = false;
    std::shared_ptr<LeaderBoardScreenHooks> m_boardHooks;
    platform::ConnectionBag m_conns;
};

}  // namespace qrx

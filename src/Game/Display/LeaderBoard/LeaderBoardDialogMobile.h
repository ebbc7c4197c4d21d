#pragma once
#include <memory>

#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/core/Connection.h"

namespace qrx {

class QCommonButton;
class LeaderBoardScrollList;
class LeaderBoardMsgCenter;
class LeaderBoardAnonymousAddOn;
class LeaderBoardScreenHooks;

/// The phone leaderboard screen, as far as the social layer has come: its
/// Play button (which leads to power-up selection through the home page), a
/// title, and the friends' page of the week in a touch-scrolled list that
/// turns to the next or previous page on a flick past its ends. The log-in
/// prompt shows while the device's own user plays, the message-centre button
/// while logged on.
class LeaderBoardDialogMobile : public norvo2::QBaseDialog {
public:
    static constexpr const char* ACHIEVEMENT_LIST_BTN_CLICKED = "ACHIEVEMENT_LIST_BTN_CLICKED";
    static inline double DIALOG_WIDTH = 640;
    static inline double CTA_Y = 120;
    static inline double LIST_Y = 194;
    static inline double LIST_Y_OFFSET = 13;
    /// Layout units, times Offset_Ratio.
    static constexpr double LIST_X = 20;
    static constexpr double MSG_X = 265, MSG_Y = 29;
    static constexpr double ANONYMOUS_ADDON_X = 21.5, ANONYMOUS_ADDON_Y = 156.5;
    static constexpr double ANONYMOUS_ADDON_Y_OFFSET = 13;

    LeaderBoardDialogMobile();
    ~LeaderBoardDialogMobile() override;

    /// The one shared instance, made on first call from the art's linkage
    /// class (a bare one when the art is not loaded).
    static std::shared_ptr<LeaderBoardDialogMobile> getSharedInstance();

    std::shared_ptr<QCommonButton> btnPlay;

    void initDisplay() override;
    std::string getTitleString() override;
    /// Refills the list from the board's current page and shows the log-in
    /// prompt or the message-centre button for the login state.
    void refresh();
    /// The badge of the message-centre button from the inbox's count.
    void refreshMsgCenter();

    const std::shared_ptr<LeaderBoardScrollList>& list() const { return m_list; }
    const std::shared_ptr<LeaderBoardMsgCenter>& msgCenter() const { return m_msgCenter; }
    const std::shared_ptr<LeaderBoardAnonymousAddOn>& anonymousAddOn() const { return m_addOn; }

private:
    void buildParts();
    void refreshList();
    void refreshLoginParts();
    void onPageUp();
    void onPageDown();

    std::shared_ptr<LeaderBoardScrollList> m_list;
    std::shared_ptr<LeaderBoardMsgCenter> m_msgCenter;
    std::shared_ptr<LeaderBoardAnonymousAddOn> m_addOn;
    std::shared_ptr<LeaderBoardScreenHooks> m_boardHooks;
    platform::ConnectionBag m_conns;
};

}  // namespace qrx

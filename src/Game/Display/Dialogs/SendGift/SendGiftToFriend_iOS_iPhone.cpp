/*
 * Invites the player to ask friends into the game, and steers the tutorial onward when shown
 * outside the popup queue. The button starts the Facebook invite, and either outcome event closes
 * the popup. On close, a queued popup ends there, while one shown directly moves the home page to
 * the leaderboard, so setData must set inQueue before then.
 */
#include "Game/Display/Dialogs/SendGift/SendGiftToFriend_iOS_iPhone.h"

#include "Game/Display/McHome_iOS_iPhone.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Events/FacebookEvent.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/TrackManager.h"
#include "QLocalization/QLoc.h"
#include "config/Global.h"
#include "platform/display/TextField.h"

namespace qrx {

using QLocalization::QLoc;

SendGiftToFriend_iOS_iPhone::SendGiftToFriend_iOS_iPhone() {
    declareMember("shareButton", shareButton);
    declareMember("panel", panel);
}

SendGiftToFriend_iOS_iPhone::~SendGiftToFriend_iOS_iPhone() = default;

std::string SendGiftToFriend_iOS_iPhone::getTitleString() {
    return QLoc::t("Dialogs", "UI_Dialog_FTUE_SendGift_Title");
}

void SendGiftToFriend_iOS_iPhone::initDisplay() {
    PopupDialog::initDisplay();
    if (titleTxt) titleTxt->setText(getTitleString());
    if (tipTxt) tipTxt->setText(QLoc::t("Dialogs", "UI_Dialog_FTUE_SendGift_Desc"));
    layoutOf(tipContainer);
    if (shareButton) {
        shareButton->setText(QLoc::t("Dialogs", "UI_Dialog_FTUE_Invite_Btn"));
        // The listener serves one release only, so repeated taps do not start a second invite.
        m_inviteConn = shareButton->addReleaseOnce([this] { onInvite(); });
    }
}

void SendGiftToFriend_iOS_iPhone::setData(const norvo2::DialogData& data) {
    // Data of another type is ignored in the same way as no data.
    if (const auto* d = dataOf<Data>(data)) setData(*d);
}

void SendGiftToFriend_iOS_iPhone::onInvite() {
    // The invite's end, either way, closes the popup; each listener goes after one use.
    auto& fb = FacebookManager::getInstance();
    auto done = [this](platform::Event&) {
        // Both listeners go before close(), so the other outcome event cannot close the popup a
        // second time.
        m_done.disconnect();
        m_failed.disconnect();
        close();
    };
    // The listeners are attached before the invite starts, so an outcome reported during the call
    // is heard as well.
    m_done = fb.addEventListener(FacebookEvent::InviteFriendsCompleted, done);
    m_failed = fb.addEventListener(FacebookEvent::InviteFriendsFailed, done);
    fb.inviteFriends(QLoc::t("Dialogs", "ViralInvite"), QLoc::t("Dialogs", "ViralInviteDesc"));
}

void SendGiftToFriend_iOS_iPhone::close() {
    PopupDialog::close();
    if (m_inQueue) return;
    // The tutorial's way: on to the leaderboard with the home page's input back.
    if (auto* home = McHome_iOS_iPhone::installed()) {
        home->setUIState(McHome_iOS_iPhone::UI_STATE_LEADERBOARD);
        home->enableAllPartCanBeClick();
    }
    TrackManager::getInstance().milestone("ftue", "thank_friend_board");
}

}  // namespace qrx
